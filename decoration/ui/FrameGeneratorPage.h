#pragma once
// Page 5 "Генератор рамок". `SaveProp` ("Сохранять пропорции фотографии") is
// kept in the settings file under the same name.
#include "page/ui/ModePage.h"

class QCheckBox;

namespace decoration {

class FrameGeneratorPage : public page::ModePage {
    Q_OBJECT
public:
    explicit FrameGeneratorPage(page::PageEnvironment &env, QWidget *parent = nullptr);
    void saveSettings() override;

    QCheckBox *SaveProp = nullptr;
};

} // namespace decoration
