#pragma once
// Switches the look of the whole program between the skins of a folder.
// A skin here is a Qt style sheet (see platform/view/SkinCatalog.h for the folder
// layout). Switched off, or with no skin chosen, the program has no style sheet.
//
// Style sheets cannot draw arrows or ticks by themselves, so a sheet may ask for
// small icons that the engine draws in a colour of the skin:
//     image: url(kadrion-icon:arrow-down:#6b7785);
// Names: arrow-down, arrow-up, check. They are drawn once into a private
// temporary folder (with @2x copies for high-density screens).
#include <QObject>
#include <QString>
#include <QStringList>
#include <memory>

class QTemporaryDir;

namespace platform {

class SkinEngine : public QObject {
    Q_OBJECT
public:
    explicit SkinEngine(QObject *parent = nullptr);
    ~SkinEngine() override;

    void setSkinDirectory(const QString &folder);
    QString skinDirectory() const { return m_folder; }
    // The skins of the folder, sorted without regard to case (read afresh each call).
    QStringList skinNames() const;

    bool isActive() const { return m_active; }
    void setActive(bool on); // applies or removes the current skin
    QString skinName() const { return m_name; }
    // Makes `name` current and applies it when active. Returns false (and keeps the
    // name, with no style sheet) when the skin is missing or unreadable; see lastError().
    bool setSkinName(const QString &name);
    QString lastError() const { return m_error; }

    // The style sheet now in force (icon references resolved); empty when none.
    QString styleSheet() const { return m_styleSheet; }

    // Replaces every icon reference of `sheet` by the file of a drawn icon.
    QString resolveIcons(const QString &sheet);

signals:
    void skinChanged(const QString &name);

private:
    void apply();

    QString m_folder;
    QString m_name;
    QString m_styleSheet;
    QString m_error;
    bool m_active = true;
    std::unique_ptr<QTemporaryDir> m_iconDir;
};

} // namespace platform
