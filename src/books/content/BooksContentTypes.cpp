/*
 * Enters BooksContent in the host's component registry under the key "BooksContent", when called.
 */
#include "books/content/BooksContentTypes.h"

#include "books/content/BooksContent.h"
#include "host/Object.h"
#include "host/TypeRegistry.h"

namespace OrbelSystem {

void RegisterBooksContentTypes() {
    host::TypeRegistry<host::Component>::Register<BooksContent>("BooksContent");
}

}  // namespace OrbelSystem
