#pragma once
// The row of a page's "Просмотр", "Применить" and "Отмена" buttons with the
// shared captions and the page's own object names. connectTo() wires them to a
// ModePage's runPreview, runApply and runCancel; a window that is no page
// connects the buttons itself. The row has no rules of its own.
#include <QString>
#include <QWidget>

class QPushButton;

namespace page {

class ModePage;

// The object names of the three buttons, in the order they stand.
struct StepNames {
    QString preview;
    QString apply;
    QString cancel;
};

class StepButtons : public QWidget {
    Q_OBJECT
public:
    enum class Look {
        Plain,     // three buttons at their own width
        BoldApply, // the same, "Применить" in bold
        Wide,      // the row's width shared equally, a little taller, 6 pixels apart
    };

    StepButtons(const StepNames &names, Look look, QWidget *parent = nullptr);

    void connectTo(ModePage &page);
    // A row connected to `page`, added to the page's column.
    static StepButtons *addTo(ModePage &page, const StepNames &names, Look look);

    QPushButton *preview() const { return m_preview; }
    QPushButton *apply() const { return m_apply; }
    QPushButton *cancel() const { return m_cancel; }

private:
    QPushButton *m_preview = nullptr;
    QPushButton *m_apply = nullptr;
    QPushButton *m_cancel = nullptr;
};

} // namespace page
