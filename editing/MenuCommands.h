#pragma once
// The immediate commands of the menu "Изображение" on the main window's photo:
// one undoable step each, with the effect's caption, through the page contract.
#include "editing/Effects.h"
#include "page/PageEnvironment.h"

namespace editing {

// Step, effect on the displayed picture, commit; "Добавить тень" also fits the
// picture to the window (the canvas grew). A picture of 2 pixels' width or less
// is left alone, as its menu command is disabled then.
void runMenuEffect(page::PageEnvironment &env, MenuEffect effect);

// Before the resize window: a template preview on screen (three layers or more)
// is applied as its page's "Применить" does, one step "Отменить оформление
// фотографии" from CommittedPicture. Two layers (a decoration preview) are left
// as they are. Returns true when layers were merged.
bool applyTemplatePreview(page::PageEnvironment &env);

} // namespace editing
