#include "platform/widgets/SkinEngine.h"

#include "platform/view/SkinCatalog.h"

#include <QApplication>

namespace platform {

SkinEngine::SkinEngine(QObject *parent) : QObject(parent) {}

void SkinEngine::setSkinDirectory(const QString &folder)
{
    m_folder = folder;
}

QStringList SkinEngine::skinNames() const
{
    return listSkins(m_folder);
}

void SkinEngine::setActive(bool on)
{
    if (m_active == on)
        return;
    m_active = on;
    apply();
}

bool SkinEngine::setSkinName(const QString &name)
{
    m_name = name;
    apply();
    emit skinChanged(m_name);
    return m_error.isEmpty();
}

void SkinEngine::apply()
{
    m_error.clear();
    QString sheet;
    if (!m_name.isEmpty())
        sheet = readSkinStyleSheet(m_folder, m_name, &m_error);
    m_styleSheet = m_active ? sheet : QString();
    if (auto *app = qobject_cast<QApplication *>(QCoreApplication::instance()))
        app->setStyleSheet(m_styleSheet);
}

} // namespace platform
