#pragma once
// TGenFonta ("Общие настройки шрифтов"): one face for all four role fonts of
// the calendar editor and the two emphasis options. The rules are
// calendar::GeneralFontsModel; this dialog mirrors it.
#include "calendar/CalendarFonts.h"
#include "calendar/ui/FontSela.h"

#include <QDialog>

class QCheckBox;
class QLabel;
class QListWidget;

namespace calendar {

class TGenFonta : public QDialog {
    Q_OBJECT
public:
    explicit TGenFonta(QWidget *parent = nullptr, const QStringList &faces = installedFaces());

    // Shows the dialog for the editor's settings; true and `s` changed on "ОК".
    bool editFonts(EditorSettings &s);
    void FormActivate(const RoleFont &workDay);
    const GeneralFontsModel &model() const { return m_model; }

private:
    GeneralFontsModel m_model;
    QListWidget *m_realFont = nullptr;
    QLabel *m_testSt = nullptr;
    QCheckBox *m_monthCur = nullptr, *m_headCur = nullptr;
};

} // namespace calendar
