#include "ServiceSettings.h"

#include "ServiceAddress.h"

#include "platform/files/AppPaths.h"
#include "platform/files/IniFile.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

namespace publish {

namespace {
const QString kSection = QStringLiteral("Service");
}

QString serviceSettingsPath()
{
    const QString own = platform::userHome() + QStringLiteral("Service.ini");
    if (QFileInfo::exists(own))
        return own;
    return platform::dataPath(QStringLiteral("Service.ini"));
}

ServiceSettings loadServiceSettings(const QString &path)
{
    const platform::IniFile ini(path);
    ServiceSettings s;
    s.source = path;
    s.address = ini.readString(kSection, QStringLiteral("Address")).trimmed();
    s.key = ini.readString(kSection, QStringLiteral("Key")).trimmed();
    s.login = ini.readString(kSection, QStringLiteral("Login")).trimmed();
    s.password = ini.readString(kSection, QStringLiteral("Password")).trimmed();
    s.site = ini.readString(kSection, QStringLiteral("Site")).trimmed();
    const int t = ini.readInteger(kSection, QStringLiteral("Timeout"), 60);
    s.timeoutSeconds = t > 0 ? std::min(t, 3600) : 60; // in milliseconds it must fit an int
    return s;
}

QString ServiceSettings::problem() const
{
    QStringList missing;
    const QUrl url(address, QUrl::StrictMode);
    if (address.isEmpty() || !url.isValid()
        || (url.scheme() != QLatin1String("http") && url.scheme() != QLatin1String("https")) || url.host().isEmpty())
        missing << QStringLiteral("адрес службы (Address)");
    static const QRegularExpression keyForm(QStringLiteral("^[0-9a-f]{32}$"));
    if (!keyForm.match(key).hasMatch())
        missing << QStringLiteral("ключ API из 32 шестнадцатеричных знаков (Key)");
    if (login.isEmpty())
        missing << QStringLiteral("имя учётной записи (Login)");
    static const QRegularExpression passForm(QStringLiteral("^[0-9]{7}$"));
    if (!passForm.match(password).hasMatch())
        missing << QStringLiteral("пароль из 7 цифр (Password)");
    if (missing.isEmpty())
        return plainHttpProblem(url);
    return QStringLiteral("Не настроена служба размещения фотографий. Укажите на вкладке «Учётная запись» окна "
                          "«Опубликовать фото в Интернет» или в файле \"%1\", раздел [Service]: %2.")
        .arg(source.isEmpty() ? QStringLiteral("Service.ini") : QDir::toNativeSeparators(source),
             missing.join(QStringLiteral(", ")));
}

QString ServiceSettings::softwareText() const
{
    return site.isEmpty() ? QStringLiteral("Кадрион") : QStringLiteral("Кадрион - ") + site;
}

QUrl ServiceSettings::endpoint(const QString &path) const
{
    QString base = address;
    while (base.endsWith(QLatin1Char('/')))
        base.chop(1);
    return QUrl(base + path);
}

} // namespace publish
