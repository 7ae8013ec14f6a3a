#pragma once
// What the library shows of a book: whether there is something to continue (its "Weiterlesen") and
// whether it was read to its end (its cover shows "read"). The running game that plays the book answers
// for itself; otherwise the book's save game does, read from the disk and kept until the file changes
// (a fault in it is one error line naming the file; the book then has nothing to continue and is not
// read, and the file is left as it is):
// - the sample: its save game exists;
// - the five books: the book's bookmark in their shared save, or one of its chapters active there; read
//   when its cover's record is "read" there.
#include "books/shell/BookTable.h"

namespace OrbelSystem {

struct BookProgress {
    bool toContinue = false;
    bool read = false;
};

BookProgress ProgressOf(const BookRow& book);
// The saves read from the disk forgotten (for the tests' reset of the statics).
void ForgetSavedProgress();

}  // namespace OrbelSystem
