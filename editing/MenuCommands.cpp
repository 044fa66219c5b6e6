#include "editing/MenuCommands.h"

#include "editing/EditingTexts.h"
#include "page/PreviewHelper.h"
#include "platform/view/LayeredCanvas.h"

namespace editing {

void runMenuEffect(page::PageEnvironment &env, MenuEffect effect)
{
    if (env.displayedPicture().width() <= 2)
        return;
    page::PreviewHelper steps(env);
    const bool done = steps.immediate(
        menuEffectCaption(effect),
        [effect](const QImage &source, const page::PageEnvironment::Progress &) { return menuEffect(source, effect); });
    if (done && effect == MenuEffect::Shadow)
        env.fitToWindow();
}

bool applyTemplatePreview(page::PageEnvironment &env)
{
    platform::LayeredCanvas &stack = env.layers();
    if (stack.count() < 3)
        return false;
    stack.layer(2).opacity = 255;
    page::PreviewHelper steps(env);
    if (!steps.applyLayers(texts::kUndoDecoration, 3))
        return false;
    platform::BitmapLayer &photo = env.layers().background();
    photo.boxShown = false;
    photo.selectable = false;
    photo.locked = true;
    env.refresh();
    return true;
}

} // namespace editing
