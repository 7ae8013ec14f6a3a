# The first run taps the ball three times and reaches the second room and chapter (the game saves itself);
# the second must continue there with the saved variables. Run with -DORBEL=<binary> -DDATA=<folder>
# -DSAVES=<folder>.
include(${CMAKE_CURRENT_LIST_DIR}/ContinueSavedGameRuns.cmake)
continue_saved_game(500 "--tap;${ball}@250;--tap;${ball}@260;--tap;${ball}@270"
                    "room=DemoRoom2 chapter=DEMO_Chapter2 vars=DemoClicks:3,DemoCelebrated:true"
                    "reach the second room")
