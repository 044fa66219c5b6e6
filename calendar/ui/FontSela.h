#pragma once
// TFontBrowser ("Выбор шрифта"): edits one role font of the calendar editor —
// face from the installed scalable faces, bold, italic, underline and the
// colour — with a sample. The rules are calendar::FontBrowserModel; this
// dialog mirrors it.
#include "calendar/CalendarFonts.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLabel;
class QListWidget;

namespace calendar {

// The installed faces a calendar can use (scalable ones), sorted.
QStringList installedFaces();

// Shows the sample text in `face` and `style`.
void showSample(QLabel *sample, const QString &face, TFontStyles style);

class TFontBrowser : public QDialog {
    Q_OBJECT
public:
    explicit TFontBrowser(QWidget *parent = nullptr, const QStringList &faces = installedFaces());

    // Edits `font` modally; true and `font` changed on "ОК".
    bool editFont(RoleFont &font);
    // The steps before showing, and the handlers (tests drive them directly).
    void Open(const RoleFont &font);
    void FormActivate();
    const FontBrowserModel &model() const { return m_model; }

private:
    void syncFromModel();

    FontBrowserModel m_model;
    QListWidget *m_realFont = nullptr;
    QLabel *m_testSt = nullptr;
    QCheckBox *m_boldIt = nullptr, *m_itaIt = nullptr, *m_underIt = nullptr;
    QComboBox *m_colorIt = nullptr;
    bool m_syncing = false;
};

} // namespace calendar
