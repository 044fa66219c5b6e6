#pragma once
// TEButos ("Эффект кнопки"): gives the calendar editor's selected layer or
// page a raised edge, previewed from the copy taken when the dialog opens.
// The work is calendar::ButtonSession; this dialog only reads its controls.
#include "calendar/CalendarTarget.h"

#include <QDialog>

class QCheckBox;
class QSpinBox;

namespace platform {
class LayeredCanvas;
}

namespace calendar {

inline const QString kButtonDialogCaption = QStringLiteral("Эффект кнопки");

class TEButos : public QDialog {
    Q_OBJECT
public:
    explicit TEButos(QWidget *parent = nullptr);

    void setCanvas(platform::LayeredCanvas *canvas) { m_canvas = canvas; }
    platform::raster::ButtonParams params() const;
    const ButtonSession &session() const { return m_session; }

    void begin();         // the copy; `Glub` proposed from the target's width
    void preview();       // "Просмотр"
    void applyAndClose(); // "OK"
    void restorePage();   // "Отмена": back to the copy

protected:
    void showEvent(QShowEvent *event) override;
    void done(int result) override;

private:
    platform::LayeredCanvas *m_canvas = nullptr;
    ButtonSession m_session;
    QSpinBox *m_pdm = nullptr, *m_glub = nullptr;
    QCheckBox *m_rcnt = nullptr;
    bool m_activated = false;
};

} // namespace calendar
