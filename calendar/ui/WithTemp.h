#pragma once
// TTemplas ("Создание календаря"): the three-step assistant of the template
// start — paper format, calendar kind with year and month and the two
// emphasis options, then orientation and a ready-made design from the
// thumbnails of the template catalogue. It only collects a TemplateChoice;
// the editor applies it. Its controls keep the last choices between uses.
#include "calendar/CalendarWizard.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QListWidget;
class QPushButton;
class QRadioButton;
class QTabWidget;

namespace platform {
class ThumbnailGrid;
}

namespace calendar {

inline const QString kNextCaption = QStringLiteral("Далее >>");
inline const QString kCreateCaption = QStringLiteral("Создать календарь");

class TTemplas : public QDialog {
    Q_OBJECT
public:
    // `today` sets the years offered and the one chosen first.
    explicit TTemplas(const QDate &today, QWidget *parent = nullptr);

    TemplateChoice choice() const;
    // Starts again at the first tab (the choices stay).
    void restart();

    void showKind();     // the month list only for a month calendar
    void nextOrCreate(); // `CreateCnd`: "Далее >>" up to the last tab, then "Создать календарь"
    void enterTab(int index); // the last tab fills the templates

private:
    void fillTemplates(); // the templates of the chosen kind and orientation

    QTabWidget *m_tabs = nullptr;
    QListWidget *m_cndForm = nullptr;
    QRadioButton *m_kindYear = nullptr;
    QRadioButton *m_kindMonth = nullptr;
    QComboBox *m_yearBase = nullptr;
    QComboBox *m_monthBase = nullptr;
    QCheckBox *m_monthsCur = nullptr;
    QCheckBox *m_headCur = nullptr;
    QRadioButton *m_booka = nullptr;
    QRadioButton *m_albuma = nullptr;
    platform::ThumbnailGrid *m_tempView = nullptr;
    QPushButton *m_createCnd = nullptr;
};

} // namespace calendar
