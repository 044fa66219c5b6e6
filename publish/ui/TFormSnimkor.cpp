#include "TFormSnimkor.h"

#include "platform/files/AppPaths.h"
#include "platform/widgets/ThumbnailGrid.h"
#include "publish/MainSnimkor.h"
#include "publish/ServiceAccount.h"

#include <QApplication>
#include <QClipboard>
#include <QDesktopServices>
#include <QDir>
#include <QEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QUrl>
#include <QVBoxLayout>

namespace publish {

namespace {

// Links come from the service: only web addresses are handed to the browser,
// never a file or another scheme that would run a local program.
void openLink(const QString &text)
{
    const QUrl url(text.trimmed(), QUrl::StrictMode);
    if (url.isValid() && (url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https"))
        && !url.host().isEmpty())
        QDesktopServices::openUrl(url);
}

// Messages may quote the service's answer: shown as plain text, never as markup.
void say(QWidget *parent, QMessageBox::Icon icon, const QString &text)
{
    QMessageBox box(icon, parent->windowTitle(), text, QMessageBox::Ok, parent);
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

QPushButton *copyButton(QWidget *parent, QLineEdit *field)
{
    auto *b = new QPushButton(QStringLiteral("Копировать ссылку"), parent);
    QObject::connect(b, &QPushButton::clicked, parent, [field] { QApplication::clipboard()->setText(field->text()); });
    return b;
}

QPushButton *openButton(QWidget *parent, QLineEdit *field)
{
    auto *b = new QPushButton(QStringLiteral("Открыть ссылку"), parent);
    QObject::connect(b, &QPushButton::clicked, parent, [field] { openLink(field->text()); });
    return b;
}

} // namespace

TFormSnimkor::TFormSnimkor(QWidget *parent) : QDialog(parent), m_home(platform::userHome())
{
    setObjectName(QStringLiteral("TFormSnimkor"));
    setWindowTitle(QStringLiteral("Опубликовать фото в Интернет"));
    setModal(true);
    resize(560, 520);

    Pags = new QTabWidget(this);
    Pags->setObjectName(QStringLiteral("Pags"));
    Pags->setStyleSheet(QStringLiteral("QTabBar::tab { min-width: 100px; min-height: 35px; }"));
    Pags->addTab(buildSendTab(), QStringLiteral("Отправка"));
    Pags->addTab(buildHistoryTab(), QStringLiteral("История"));
    Pags->addTab(buildAccountTab(), QStringLiteral("Учётная запись"));
    // The store is asked only when the account is looked at or used.
    connect(Pags, &QTabWidget::currentChanged, this, [this](int tab) {
        if (tab == 2)
            loadAccount();
    });

    auto *close = new QPushButton(QStringLiteral("Закрыть"), this);
    close->setObjectName(QStringLiteral("CloseButton"));
    connect(close, &QPushButton::clicked, this, &QDialog::accept);

    auto *bottom = new QHBoxLayout;
    bottom->addStretch();
    bottom->addWidget(close);
    auto *root = new QVBoxLayout(this);
    root->addWidget(Pags);
    root->addLayout(bottom);

    reloadHistory();
}

QWidget *TFormSnimkor::buildSendTab()
{
    auto *page = new QWidget;
    auto *form = new QFormLayout;
    PhotoName = new QLineEdit(page);
    PhotoName->setObjectName(QStringLiteral("PhotoName"));
    PhotoDesc = new QLineEdit(page);
    PhotoDesc->setObjectName(QStringLiteral("PhotoDesc"));
    PhotoKeys = new QLineEdit(page);
    PhotoKeys->setObjectName(QStringLiteral("PhotoKeys"));
    auto *nameLabel = new QLabel(QStringLiteral("Название*"), page);
    QFont bold = nameLabel->font();
    bold.setBold(true);
    nameLabel->setFont(bold);
    form->addRow(nameLabel, PhotoName);
    form->addRow(QStringLiteral("Описание"), PhotoDesc);
    form->addRow(QStringLiteral("Ключевые слова"), PhotoKeys);

    sBitBtn1 = new QPushButton(QStringLiteral("   Отправить фотографию"), page);
    sBitBtn1->setObjectName(QStringLiteral("sBitBtn1"));
    connect(sBitBtn1, &QPushButton::clicked, this, &TFormSnimkor::sendPhoto);
    CancelSend = new QPushButton(QStringLiteral("Прервать отправку"), page);
    CancelSend->setObjectName(QStringLiteral("CancelSend"));
    CancelSend->setEnabled(false);
    connect(CancelSend, &QPushButton::clicked, this, [this] {
        if (m_uploader)
            m_uploader->cancel();
    });
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(sBitBtn1);
    buttons->addWidget(CancelSend);
    buttons->addStretch();

    Progs = new QProgressBar(page);
    Progs->setObjectName(QStringLiteral("Progs"));
    Progs->setRange(0, kProgressMax);
    Progs->setValue(0);
    Progs->setTextVisible(false);

    ResPan = new QWidget(page);
    ResPan->setObjectName(QStringLiteral("ResPan"));
    auto *res = new QVBoxLayout(ResPan);
    res->setContentsMargins(0, 8, 0, 0);
    auto *seeRow = new QHBoxLayout;
    seeRow->addWidget(new QLabel(QStringLiteral("Посмотреть"), ResPan));
    PhotoUrl = new QLabel(ResPan);
    PhotoUrl->setObjectName(QStringLiteral("PhotoUrl"));
    PhotoUrl->setTextFormat(Qt::PlainText);
    PhotoUrl->setCursor(Qt::PointingHandCursor);
    PhotoUrl->setStyleSheet(QStringLiteral("color: blue; text-decoration: underline;"));
    PhotoUrl->installEventFilter(this);
    // A long link must not widen the window; the whole link is in the tooltip.
    PhotoUrl->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    PhotoUrl->setMinimumWidth(100);
    seeRow->addWidget(PhotoUrl, 1);
    res->addLayout(seeRow);
    res->addWidget(linkRow(QStringLiteral("Оригинал фото"), RSize));
    RSize->setObjectName(QStringLiteral("RSize"));
    res->addWidget(linkRow(QStringLiteral("Превью 240 точек"), Size240));
    Size240->setObjectName(QStringLiteral("Size240"));
    res->addWidget(linkRow(QStringLiteral("Превью 150 точек"), Size150));
    Size150->setObjectName(QStringLiteral("Size150"));
    ResPan->hide();

    auto *col = new QVBoxLayout(page);
    col->addLayout(form);
    col->addLayout(buttons);
    col->addWidget(Progs);
    col->addWidget(ResPan);
    col->addStretch();
    return page;
}

QWidget *TFormSnimkor::linkRow(const QString &caption, QLineEdit *&field)
{
    auto *row = new QWidget(ResPan);
    auto *l = new QVBoxLayout(row);
    l->setContentsMargins(0, 4, 0, 0);
    l->addWidget(new QLabel(caption, row));
    auto *h = new QHBoxLayout;
    field = new QLineEdit(row);
    field->setReadOnly(true);
    h->addWidget(field, 1);
    h->addWidget(copyButton(this, field));
    h->addWidget(openButton(this, field));
    l->addLayout(h);
    return row;
}

QWidget *TFormSnimkor::buildHistoryTab()
{
    auto *page = new QWidget;
    RecentPhoto = new platform::ThumbnailGrid(page);
    RecentPhoto->setObjectName(QStringLiteral("RecentPhoto"));
    RecentPhoto->setCellSize(QSize(90, 80));
    RecentPhoto->setBackgroundColor(Qt::white);
    RecentPhoto->setCellColor(Qt::white);
    RecentPhoto->setShowCaptions(true);
    connect(RecentPhoto, &platform::ThumbnailGrid::selectionChanged, this, &TFormSnimkor::showRecentPhoto);

    Hisla = new QLineEdit(page);
    Hisla->setObjectName(QStringLiteral("Hisla"));
    Hisla->setReadOnly(true);
    DeleteFromList = new QPushButton(QStringLiteral("  Удалить из списка"), page);
    DeleteFromList->setObjectName(QStringLiteral("DeleteFromList"));
    connect(DeleteFromList, &QPushButton::clicked, this, &TFormSnimkor::deleteFromHistory);

    auto *link = new QHBoxLayout;
    link->addWidget(new QLabel(QStringLiteral("Ссылка"), page));
    link->addWidget(Hisla, 1);
    QPushButton *copy = copyButton(this, Hisla);
    QPushButton *open = openButton(this, Hisla);
    copy->setObjectName(QStringLiteral("HistoryCopy"));
    open->setObjectName(QStringLiteral("HistoryOpen"));
    link->addWidget(copy);
    link->addWidget(open);
    // The history's buttons act on the selected entry: off while there is none.
    const auto follow = [this, copy, open] {
        const bool selected = RecentPhoto->selectedIndex() >= 0;
        DeleteFromList->setEnabled(selected);
        copy->setEnabled(selected && !Hisla->text().isEmpty());
        open->setEnabled(selected && !Hisla->text().isEmpty());
    };
    connect(Hisla, &QLineEdit::textChanged, this, follow);
    connect(RecentPhoto, &platform::ThumbnailGrid::selectionChanged, this, follow);
    follow();
    auto *col = new QVBoxLayout(page);
    col->addWidget(RecentPhoto, 1);
    col->addLayout(link);
    auto *del = new QHBoxLayout;
    del->addStretch();
    del->addWidget(DeleteFromList);
    col->addLayout(del);
    return page;
}

QWidget *TFormSnimkor::buildAccountTab()
{
    auto *page = new QWidget;
    const auto field = [page](const char *name, bool secret) {
        auto *f = new QLineEdit(page);
        f->setObjectName(QLatin1String(name));
        if (secret)
            f->setEchoMode(QLineEdit::Password);
        return f;
    };
    ServiceAddress = field("ServiceAddress", false);
    ServiceAddress->setPlaceholderText(QStringLiteral("https://…"));
    ServiceLogin = field("ServiceLogin", false);
    ServiceKey = field("ServiceKey", true);
    ServicePassword = field("ServicePassword", true);
    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Адрес службы"), ServiceAddress);
    form->addRow(QStringLiteral("Имя учётной записи"), ServiceLogin);
    form->addRow(QStringLiteral("Ключ API"), ServiceKey);
    form->addRow(QStringLiteral("Пароль"), ServicePassword);
    auto *hint = new QLabel(kAccountHint, page);
    hint->setWordWrap(true);
    SaveAccount = new QPushButton(QStringLiteral("Сохранить"), page);
    SaveAccount->setObjectName(QStringLiteral("SaveAccount"));
    connect(SaveAccount, &QPushButton::clicked, this, &TFormSnimkor::saveAccount);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(SaveAccount);
    auto *col = new QVBoxLayout(page);
    col->addLayout(form);
    col->addWidget(hint);
    col->addLayout(buttons);
    col->addStretch();
    return page;
}

QString TFormSnimkor::settingsFile() const
{
    return m_settingsFile.isEmpty() ? serviceSettingsPath() : m_settingsFile;
}

ServiceSettings TFormSnimkor::readAccount()
{
    ServiceSettings s = loadServiceAccount(settingsFile(), *m_store);
    if (!s.notice.isEmpty() && !m_said.contains(s.notice)) {
        m_said.insert(s.notice);
        say(this, QMessageBox::Information, s.notice);
    }
    return s;
}

void TFormSnimkor::loadAccount()
{
    const ServiceSettings s = readAccount();
    ServiceAddress->setText(s.address);
    ServiceLogin->setText(s.login);
    ServiceKey->setText(s.key);
    ServicePassword->setText(s.password);
}

void TFormSnimkor::saveAccount()
{
    ServiceSettings s = loadServiceSettings(settingsFile());
    s.address = ServiceAddress->text().trimmed();
    s.login = ServiceLogin->text().trimmed();
    s.key = ServiceKey->text().trimmed();
    s.password = ServicePassword->text().trimmed();
    if (const QString p = s.problem(); !p.isEmpty()) {
        say(this, QMessageBox::Warning, p);
        return;
    }
    // The shipped copy beside the program is not the user's to change: edits go to the user's own.
    const QString path =
        m_settingsFile.isEmpty() ? platform::userHome() + QStringLiteral("Service.ini") : m_settingsFile;
    const AccountSaved saved = saveServiceAccount(path, s, *m_store);
    if (!saved.error.isEmpty())
        say(this, QMessageBox::Warning, saved.error);
    else
        say(this, QMessageBox::Information,
            saved.inFile ? kSavedInFileText.arg(QDir::toNativeSeparators(path)) : kSavedInStoreText);
}

void TFormSnimkor::setHomeDir(const QString &dir)
{
    m_home = dir.endsWith(QLatin1Char('/')) ? dir : dir + QLatin1Char('/');
    reloadHistory();
}

void TFormSnimkor::reloadHistory()
{
    RecentPhoto->suspendRepaint();
    RecentPhoto->clear();
    for (const HistoryEntry &e : UploadHistory(m_home + QStringLiteral("Conf.ini")).entries()) {
        const int i = RecentPhoto->appendFile(e.fileName);
        RecentPhoto->setCaption(i, e.caption);
    }
    RecentPhoto->setSelectedIndex(-1);
    RecentPhoto->resumeRepaint();
    Hisla->clear();
    DeleteFromList->setEnabled(false);
}

int TFormSnimkor::openFor(const QImage &picture)
{
    prepare(picture);
    return exec();
}

void TFormSnimkor::prepare(const QImage &picture)
{
    m_picture = picture;
    Pags->setCurrentIndex(0);
    PhotoName->clear();
    PhotoDesc->clear();
    PhotoKeys->clear();
    ResPan->hide();
    Progs->setValue(0);
    Progs->show();
}

void TFormSnimkor::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (Pags->currentIndex() == 0)
        PhotoName->setFocus();
}

bool TFormSnimkor::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == PhotoUrl && event->type() == QEvent::MouseButtonRelease) {
        openLink(PhotoUrl->text());
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void TFormSnimkor::advance()
{
    Progs->setValue(std::min(Progs->maximum(), Progs->value() + 1));
}

void TFormSnimkor::done(int result)
{
    // Closing during a send (the button, Esc, the title bar) stops the send first;
    // the window closes once the send has returned.
    if (m_uploader) {
        m_closeAfterSend = true;
        m_closeResult = result;
        m_uploader->cancel();
        return;
    }
    QDialog::done(result);
}

void TFormSnimkor::sendPhoto()
{
    if (m_uploader) // a send is already running (Enter pressed again while waiting)
        return;
    if (PhotoName->text().isEmpty()) {
        say(this, QMessageBox::Information, kNameMissingMessage);
        PhotoName->setFocus();
        return;
    }
    const ServiceSettings settings = readAccount();
    if (const QString p = settings.problem(); !p.isEmpty()) {
        say(this, QMessageBox::Warning, p);
        return;
    }
    PhotoUploader uploader(settings, m_home, m_home + QStringLiteral("Conf.ini"));
    m_uploader = &uploader;
    connect(&uploader, &PhotoUploader::advanced, this, &TFormSnimkor::advance);
    connect(&uploader, &PhotoUploader::repaintWanted, this, [this] { repaint(); });
    sBitBtn1->setEnabled(false);
    CancelSend->setEnabled(true);
    // Each send starts afresh: a failed one leaves the bar where it stopped, and
    // the links of an earlier send must not pass for this one's.
    ResPan->hide();
    Progs->setValue(0);
    Progs->show();
    m_closeAfterSend = false;
    // The fields stay editable while the send waits; the grid gets the name that was sent.
    const QString name = PhotoName->text();
    const UploadOutcome out = uploader.send(m_picture, name, PhotoDesc->text(), PhotoKeys->text());
    m_uploader = nullptr;
    sBitBtn1->setEnabled(true);
    CancelSend->setEnabled(false);
    // Disabling the button passed the focus on to "Закрыть"; Enter must not close the window.
    sBitBtn1->setFocus();
    if (m_closeAfterSend && !out.ok) {
        QDialog::done(m_closeResult);
        return;
    }
    if (!out.ok) {
        say(this, QMessageBox::Warning, out.message);
        return;
    }
    PhotoUrl->setText(out.pageCaption);
    PhotoUrl->setToolTip(QStringLiteral("<span>%1</span>").arg(out.links.page.toHtmlEscaped()));
    for (auto [field, text] :
         {std::pair{RSize, out.links.full}, {Size240, out.links.size240}, {Size150, out.links.size150}}) {
        field->setText(text);
        field->setCursorPosition(0);
    }
    const int i = RecentPhoto->appendFile(out.fileName);
    RecentPhoto->setCaption(i, name);
    ResPan->show();
    Progs->setValue(0);
    Progs->hide();
    if (!out.message.isEmpty())
        say(this, QMessageBox::Warning, out.message);
    if (m_closeAfterSend)
        QDialog::done(m_closeResult);
}

void TFormSnimkor::showRecentPhoto(int index)
{
    if (index < 0) {
        Hisla->clear();
        return;
    }
    Hisla->setText(UploadHistory(m_home + QStringLiteral("Conf.ini")).urlOf(RecentPhoto->fileName(index)));
    Hisla->setCursorPosition(0);
}

void TFormSnimkor::deleteFromHistory()
{
    const int index = RecentPhoto->selectedIndex();
    if (index < 0)
        return;
    const QString err = UploadHistory(m_home + QStringLiteral("Conf.ini")).remove(RecentPhoto->fileName(index));
    if (!err.isEmpty()) {
        say(this, QMessageBox::Warning, err);
        return;
    }
    RecentPhoto->removeEntry(index);
    RecentPhoto->setSelectedIndex(-1);
    Hisla->clear();
    DeleteFromList->setEnabled(false);
}

} // namespace publish
