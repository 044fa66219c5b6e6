#include "platform/widgets/SkinEngine.h"

#include "platform/view/SkinCatalog.h"

#include <QApplication>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace platform {

namespace {

// Draws a 10 × 10 icon at `scale`; false for an unknown name.
bool drawIcon(const QString &name, const QColor &color, int scale, QImage *out)
{
    QPainterPath path;
    if (name == QLatin1String("arrow-down")) {
        path.moveTo(2, 3.8);
        path.lineTo(5, 6.8);
        path.lineTo(8, 3.8);
    } else if (name == QLatin1String("arrow-up")) {
        path.moveTo(2, 6.4);
        path.lineTo(5, 3.4);
        path.lineTo(8, 6.4);
    } else if (name == QLatin1String("check")) {
        path.moveTo(2, 5.3);
        path.lineTo(4.2, 7.5);
        path.lineTo(8.3, 2.9);
    } else {
        return false;
    }
    QImage img(10 * scale, 10 * scale, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(scale, scale);
    p.setPen(QPen(color, 1.7, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(path);
    p.end();
    *out = img;
    return true;
}

} // namespace

SkinEngine::SkinEngine(QObject *parent) : QObject(parent) {}

SkinEngine::~SkinEngine() = default;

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

QString SkinEngine::resolveIcons(const QString &sheet)
{
    static const QRegularExpression ref(QStringLiteral("url\\(\\s*kadrion-icon:([a-z-]+):(#[0-9A-Fa-f]{6})\\s*\\)"));
    if (!sheet.contains(QLatin1String("kadrion-icon:")))
        return sheet;
    if (!m_iconDir) {
        m_iconDir = std::make_unique<QTemporaryDir>();
        if (!m_iconDir->isValid())
            return sheet; // no icons: the sheet still works, with plain indicators
    }
    QString out;
    qsizetype last = 0;
    auto it = ref.globalMatch(sheet);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        out += QStringView(sheet).mid(last, m.capturedStart() - last);
        last = m.capturedEnd();
        const QString name = m.captured(1);
        const QString hex = m.captured(2).mid(1).toLower();
        const QString base = m_iconDir->path() + QStringLiteral("/%1-%2").arg(name, hex);
        const QString file = base + QStringLiteral(".png");
        if (!QFileInfo::exists(file)) {
            QImage one, two;
            if (!drawIcon(name, QColor(m.captured(2)), 1, &one) || !drawIcon(name, QColor(m.captured(2)), 2, &two)) {
                out += QStringLiteral("none");
                continue;
            }
            // Scratch files in our own temporary folder, not user data.
            one.save(file, "PNG");
            two.save(base + QStringLiteral("@2x.png"), "PNG");
        }
        out += QStringLiteral("url(\"%1\")").arg(file);
    }
    out += QStringView(sheet).mid(last);
    return out;
}

void SkinEngine::apply()
{
    m_error.clear();
    QString sheet;
    if (!m_name.isEmpty())
        sheet = resolveIcons(readSkinStyleSheet(m_folder, m_name, &m_error));
    m_styleSheet = m_active ? sheet : QString();
    if (auto *app = qobject_cast<QApplication *>(QCoreApplication::instance()))
        app->setStyleSheet(m_styleSheet);
}

} // namespace platform
