/*
 * Hands the content's script registration and its custom set-up over to the reading settings.
 */
#include "books/content/BooksContent.h"
#include "ui/ReadingSettings.h"

namespace OrbelSystem {

void BooksContent::_RegisterScripts() { ReadingSettings::SubscribeHandlers(*this); }

void BooksContent::_CustomSetup() { ReadingSettings::Apply(); }

}  // namespace OrbelSystem
