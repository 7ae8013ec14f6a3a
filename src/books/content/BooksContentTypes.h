#pragma once
// Registers the books' content as a scene component ("BooksContent"), so a game scene can start the
// library and the five books (idempotent).
namespace OrbelSystem {
void RegisterBooksContentTypes();
}
