#pragma once
// Base of the card, frame-template and collage pages: the photo under a
// template as three layers (decoration/TemplatePreview.h), the shared
// "Применить" and "Отмена", and the rule of leaving: a template applied on the
// page (only the photo layer left) becomes the committed picture when the user
// leaves it; an open preview is dropped by the mode switch.
//
// A subclass builds its controls, says which file is chosen, and fills its grids
// in fillGrids() (at start-up or when first needed, and again when the catalogue
// changed: it then keeps the chosen group where it can).
#include "decoration/TemplatePreview.h"
#include "decoration/ui/CatalogueGrids.h"
#include "page/ui/ModePage.h"

class QPushButton;

namespace decoration {

class TemplatePage : public page::ModePage, public CatalogueReader {
    Q_OBJECT
public:
    TemplatePage(page::PageEnvironment &env, TemplateKind kind, QWidget *parent = nullptr);

    void leave() override;
    void enter() override { ensureFilled(); }
    void windowShown() override { ensureFilled(); }
    void rereadCatalogue() override;

    bool hasPreview() const override { return true; }
    // "Просмотр" and a double click on a thumbnail.
    void runPreview() override;
    // The shared "Применить": the step is recorded first (snapshot CommittedPicture),
    // then the template is drawn opaque and merged; without a preview on screen
    // it says "Пожалуйста, вначале выберите шаблон." and leaves the picture as it is.
    void runApply() override;
    // The shared "Отмена": the layers go and CommittedPicture is shown.
    void runCancel() override;
    QString stepCaption() const override;

    // The template file chosen on the page; empty when none.
    virtual QString selectedTemplate() const = 0;

protected:
    // A frame template turned for a portrait photo.
    virtual bool portraitTemplate() const { return false; }
    virtual void fillGrids() = 0;
    void ensureFilled();
    // The row of "Просмотр", "Применить", "Отмена" with their object names.
    QWidget *makeButtons(const QString &previewName, const QString &applyName, const QString &cancelName);

private:
    TemplateKind m_kind;
    bool m_filled = false;
};

} // namespace decoration
