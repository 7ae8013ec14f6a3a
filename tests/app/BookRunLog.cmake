# The faults a run of the books' game may log without being at fault: drop_known_book_warnings(VAR) takes
# them out of the log held in VAR.
macro(drop_known_book_warnings var)
  # The books' flow names the instruction that marks a finished book's cover; it is a fault only while
  # that book's scripts are not compiled into the game, which the scripts' own tests report.
  string(REGEX REPLACE "[^\n]*unknown instruction script[^\n]*\n" "" ${var} "${${var}}")
  # The scripts' walks and jumps go through the records' older entries, which warn that they are obsolete.
  string(REGEX REPLACE "\\[warning\\] The [A-Za-z]+ function is obsolete[^\n]*\n[^\n]*automatically[^\n]*\n" "" ${var} "${${var}}")
  string(REGEX REPLACE "\\[warning\\] The [A-Za-z]+ function is obsolete[^\n]*\n" "" ${var} "${${var}}")
endmacro()
