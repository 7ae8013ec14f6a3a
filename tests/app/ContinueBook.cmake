# Two runs of the orbel binary on one save folder for one of the five books, as a child would read it: the
# first opens the library, taps the book's cover, "Von vorn" on its panel and the book's skip button,
# and must end in the book's second chapter (the books' game saves itself); the second taps the cover and
# "Weiterlesen" and must continue in that chapter. Neither may log a warning or an error.
# Run with -DORBEL=<binary> -DDATA=<folder> -DSAVES=<folder> -DCOVER=<x,y> -DCHAPTER=<context> -DROOM=<room>.
#
# Pixels of the headless 1024x768 frame, origin bottom left: the cover on the library's shelf, its panel's
# "Weiterlesen" and "Von vorn" once the cover has zoomed, the book's skip button at the top left.
set(fromStart 832,384)
set(skip 76,724)
set(expected "room=${ROOM} chapter=${CHAPTER} ")

include(${CMAKE_CURRENT_LIST_DIR}/ContinueSavedGameRuns.cmake)
two_runs("--frames;640;--tap;${COVER}@5;--tap;${fromStart}@100;--tap;${skip}@450"
         "--frames;700;--tap;${COVER}@5;--tap;${readOn}@100" "${expected}" "reach ${CHAPTER}")
