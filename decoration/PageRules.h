#pragma once
// Rules of the decoration pages that do not need their widgets.
namespace page {
class PageEnvironment;
}

namespace decoration {

// Leaving the card, frame-template or collage page: a template applied there
// (only the photo layer left) becomes the committed picture.
void commitAppliedTemplate(page::PageEnvironment &env);

// Removes the current layer when it is a decoration (never the photo). True when one went.
bool removeCurrentDecoration(page::PageEnvironment &env);

} // namespace decoration
