#pragma once
// TFrama ("Добавить рамки"): puts a tiled frame around the calendar editor's
// selected layer or its whole page, previewed from the copy taken when the
// dialog opens. Used a second way as "Выбор рамки", the chooser of the
// photo's frame tile and thickness, where OK only hands back the tile. The
// framing itself is calendar::FrameSession; this dialog only reads its
// controls and shows messages.
#include "calendar/CalendarTarget.h"

#include <QDialog>
#include <functional>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QSpinBox;

namespace platform {
class ThumbnailGrid;
}
namespace platform {
class LayeredCanvas;
}

namespace calendar {

inline const QString kFrameDialogCaption = QStringLiteral("Добавить рамки");
inline const QString kFrameChooserCaption = QStringLiteral("Выбор рамки");

class TFrama : public QDialog {
    Q_OBJECT
public:
    explicit TFrama(QWidget *parent = nullptr);

    // "Добавить рамки" on `canvas`, or the chooser (no canvas needed).
    void setFraming(platform::LayeredCanvas *canvas);
    void setChoosing();
    bool choosing() const { return m_canvas == nullptr; }
    void setMessageSink(std::function<void(const QString &)> sink) { m_messageSink = std::move(sink); }

    int Dal() const;
    void setDal(int percent);
    // The tile chosen by the last OK of the chooser (`PhotoFrame`).
    QString PhotoFrame() const;
    // Selects the grid's entry of that file, when it has one.
    void selectTile(const QString &file);
    platform::ThumbnailGrid *view() const { return m_fView; }
    const FrameSession &session() const { return m_session; }

    void begin();                      // the copy of the page or layer
    void preview();                    // "Просмотр"
    void previewChosenTile(int index); // a tile clicked
    void finish();                     // "OK": the frame, or the chooser's tile
    void restorePage();                // "Отмена": back to the copy

protected:
    void showEvent(QShowEvent *event) override;
    void reject() override;

private:
    void frame();
    void showMessage(const QString &text);

    platform::LayeredCanvas *m_canvas = nullptr;
    FrameSession m_session;
    std::function<void(const QString &)> m_messageSink;
    platform::ThumbnailGrid *m_fView = nullptr;
    QSpinBox *m_dal = nullptr;
    QPushButton *m_preview = nullptr;
    QCheckBox *m_fit = nullptr;
    QLineEdit *m_photoFrame = nullptr;
    bool m_activated = false;
};

} // namespace calendar
