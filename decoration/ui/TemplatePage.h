#pragma once
// Base of the card, frame-template and collage pages: a template applied on
// the page (only the photo layer left) becomes the committed picture when the
// user leaves the page; an open preview is dropped by the mode switch.
#include "page/ui/ModePage.h"

namespace decoration {

class TemplatePage : public page::ModePage {
    Q_OBJECT
public:
    using ModePage::ModePage;
    void leave() override;
};

} // namespace decoration
