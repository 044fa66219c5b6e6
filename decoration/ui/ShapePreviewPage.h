#pragma once
// Base of the mask, accentuation and border pages: "Просмотр" shows the page's
// operation on CommittedPicture as the page's undoable step, "Применить" runs it
// again within that step and commits, "Отмена" is the ordinary undo. A failed
// operation's message is shown and nothing changes. The view is fitted again when
// the picture's size changed.
#include "page/ui/ModePage.h"

#include <QRgb>

class QBoxLayout;

namespace page {
class ColorButton;
}

namespace decoration {

class ShapePreviewPage : public page::ModePage {
    Q_OBJECT
public:
    // The switch drops a preview on screen; its step stays, returning to CommittedPicture.
    void leave() override;
    bool hasPreview() const override { return true; }
    void runPreview() override;
    void runApply() override;
    void runCancel() override;
    QString stepCaption() const override { return m_caption; }

protected:
    ShapePreviewPage(page::PageEnvironment &env, QWidget *parent, const QString &stepCaption);
    // The operation of the controls' current values; on failure it returns a null
    // picture and sets `*error` (it runs off the window's thread: no widgets).
    virtual page::PreviewHelper::Operation operation(QString *error) = 0;
    // The fill colour's button, across the rest of `row`.
    page::ColorButton *addFillColor(QBoxLayout *row, const char *name, QRgb color);

private:
    void afterStep(bool ok, const QString &error, QSize sizeBefore);
    QString m_caption;
};

} // namespace decoration
