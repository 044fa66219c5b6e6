#pragma once
// TTemplates ("Новый календарь"): the size of a blank calendar page in points
// or millimetres, with paper presets, resolution, orientation, a scaled
// picture of the page's shape and the memory it will take. It only shows and
// edits a calendar::NewCalendarModel; the editor reads result() after OK.
#include "calendar/CalendarWizard.h"

#include <QDialog>

class QComboBox;
class QFrame;
class QLabel;
class QRadioButton;
class QSpinBox;
class QTimer;

namespace calendar {

class TTemplates : public QDialog {
    Q_OBJECT
public:
    explicit TTemplates(QWidget *parent = nullptr);

    const NewCalendarModel &model() const { return m_model; }
    // The page in pixels after "Создать проект".
    QSize result() const { return m_model.result(); }

    void choosePreset(int index);   // `Shabl`: a paper preset
    void chooseUnit(int index);     // `CEP`: points or millimetres
    void followTypedSize();         // a width or height typed: the shape now, the model after the timer
    void chooseResolution(int dpi); // `Edit3`
    void takeTypedSize();           // the timer: the typed size into the model
    void makeUpright();             // `Book`
    void makeLandscape();           // `Alba`

    void done(int r) override; // a size typed just before OK still counts

private:
    void showModel(); // every control from the model, without echoing changes back

    NewCalendarModel m_model;
    QComboBox *m_shabl = nullptr;
    QSpinBox *m_width = nullptr;
    QSpinBox *m_height = nullptr;
    QComboBox *m_cep = nullptr;
    QLabel *m_heightUnit = nullptr;
    QSpinBox *m_resol = nullptr;
    QRadioButton *m_book = nullptr;
    QRadioButton *m_alba = nullptr;
    QFrame *m_spFrame = nullptr;
    QFrame *m_sp = nullptr;
    QLabel *m_memory = nullptr;
    QTimer *m_timer = nullptr;
    bool m_showing = false;
};

} // namespace calendar
