#pragma once
// Page 10 "Украшения": decorations are free layers over the photo; the Delete
// key over the view removes the current one.
#include "page/ui/ModePage.h"

namespace decoration {

class ClipsPage : public page::ModePage {
    Q_OBJECT
public:
    explicit ClipsPage(page::PageEnvironment &env, QWidget *parent = nullptr);
    bool viewKeyPressed(int key) override;
};

} // namespace decoration
