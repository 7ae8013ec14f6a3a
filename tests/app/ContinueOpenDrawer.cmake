# The first run reaches the kitchen (the ball three times), opens the drawer by a tap on its front, then
# opens the picture's close-up and returns from it (each room change saves); the second continues the game
# and must find the drawer still open. Run with -DORBEL=<binary> -DDATA=<folder> -DSAVES=<folder>.
include(${CMAKE_CURRENT_LIST_DIR}/ContinueSavedGameRuns.cmake)
# The drawer's front at world (4.4, -0.6); the view then centres the drawer, which puts the picture at
# (4.5, 1.5) near the middle; the back button in the bottom left corner.
set(front 850,338)
set(picture 520,499)
set(back 76,44)
continue_saved_game(1100 "--tap;${ball}@250;--tap;${ball}@260;--tap;${ball}@270;--tap;${front}@550;--tap;${picture}@700;--tap;${back}@900"
                    "room=DemoRoom2 chapter=DEMO_Chapter2 .* open=([^ ]*,)?Drawer(,| |$|\n)"
                    "open the drawer and return from the close-up")
