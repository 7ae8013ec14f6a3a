# The first run taps the ball three times and reaches the second room and chapter (the game saves itself);
# the second must continue there with the saved variables. Run with -DORBEL=<binary> -DDATA=<folder>
# -DSAVES=<folder>.
include(${CMAKE_CURRENT_LIST_DIR}/ContinueSavedGameRuns.cmake)
continue_saved_game(400 "--tap;${ball}@150;--tap;${ball}@160;--tap;${ball}@170"
                    "room=DemoRoom2 chapter=DEMO_Chapter2 vars=DemoClicks:3,DemoCelebrated:true"
                    "reach the second room")
