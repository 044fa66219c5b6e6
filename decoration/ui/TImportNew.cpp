#include "decoration/ui/TImportNew.h"

#include "decoration/DecorationTexts.h"
#include "decoration/ImpTemp.h"
#include "decoration/ui/CatalogueGrids.h"
#include "page/PageEnvironment.h"
#include "platform/codec/PictureIO.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileSystemModel>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QSplitter>
#include <QTimer>
#include <QTreeView>
#include <QVBoxLayout>

namespace decoration {

ImportPreview::ImportPreview(QWidget *parent) : QWidget(parent)
{
    setMinimumSize(260, 220);
}

void ImportPreview::setPicture(const QImage &picture)
{
    m_picture = picture;
    update();
}

void ImportPreview::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    p.setPen(palette().color(QPalette::Mid));
    p.drawRect(rect().adjusted(0, 0, -1, -1));
    if (m_picture.isNull())
        return;
    const QRect area = rect().adjusted(6, 6, -6, -6);
    QSize size = m_picture.size();
    if (size.width() > area.width() || size.height() > area.height())
        size.scale(area.size(), Qt::KeepAspectRatio);
    const QRect target(area.center() - QPoint(size.width() / 2, size.height() / 2), size);
    if (m_picture.hasAlphaChannel())
        paintChequeredGround(p, target);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawImage(target, m_picture);
}

TImportNew::TImportNew(page::PageEnvironment &env, QWidget *parent) : QDialog(parent), m_env(env)
{
    setObjectName(QStringLiteral("TImportNew"));
    setWindowTitle(texts::kImportTitle);
    m_root = importCatalogueRoot();

    m_folders = new QFileSystemModel(this);
    m_folders->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot | QDir::Drives);
    m_folders->setRootPath(QDir::rootPath());

    DLB = new QTreeView;
    DLB->setObjectName(QStringLiteral("DLB"));
    DLB->setModel(m_folders);
    DLB->setHeaderHidden(true);
    for (int c = 1; c < m_folders->columnCount(); ++c)
        DLB->hideColumn(c);
    DLB->setRootIndex(m_folders->index(QDir::rootPath()));

    FLB = new QListWidget;
    FLB->setObjectName(QStringLiteral("FLB"));

    ImageEnView1 = new ImportPreview;
    ImageEnView1->setObjectName(QStringLiteral("ImageEnView1"));

    TempKind = new QComboBox;
    TempKind->setObjectName(QStringLiteral("TempKind"));
    for (const TemplateKindInfo &k : templateKinds())
        TempKind->addItem(k.caption);

    TempName = new QLineEdit(texts::kImportDefaultGroup);
    TempName->setObjectName(QStringLiteral("TempName"));

    NPast = new QRadioButton(texts::kImportKeepNames);
    NPast->setObjectName(QStringLiteral("NPast"));
    NPast->setChecked(true);
    NList = new QRadioButton(texts::kImportSequence);
    NList->setObjectName(QStringLiteral("NList"));

    JPEGComp = new QSpinBox;
    JPEGComp->setObjectName(QStringLiteral("JPEGComp"));
    JPEGComp->setRange(kMinImportQuality, kMaxImportQuality);
    JPEGComp->setValue(80);

    ProgressBar1 = new QProgressBar;
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setValue(0);
    ProgressBar1->setTextVisible(false);

    Button1 = new QPushButton(texts::kImportButton);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setDefault(true);
    Button2 = new QPushButton(texts::kClose);
    Button2->setObjectName(QStringLiteral("Button2"));

    auto *sources = new QSplitter(Qt::Vertical);
    sources->addWidget(DLB);
    sources->addWidget(FLB);
    sources->setStretchFactor(0, 3);
    sources->setStretchFactor(1, 2);

    auto *form = new QFormLayout;
    form->addRow(texts::kImportKindLabel, TempKind);
    form->addRow(texts::kImportGroupLabel, TempName);
    auto *naming = new QVBoxLayout;
    naming->addWidget(NPast);
    naming->addWidget(NList);
    form->addRow(texts::kImportNamingLabel, naming);
    form->addRow(texts::kImportQualityLabel, JPEGComp);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Button1);
    buttons->addWidget(Button2);

    auto *right = new QVBoxLayout;
    right->addWidget(ImageEnView1, 1);
    right->addLayout(form);
    right->addWidget(ProgressBar1);
    right->addLayout(buttons);

    auto *main = new QHBoxLayout(this);
    main->addWidget(sources, 1);
    main->addLayout(right, 1);
    resize(820, 560);

    connect(DLB->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex &current) { openFolder(m_folders->filePath(current)); });
    // The model reads folders in the background (and sorts them afterwards): keep
    // the chosen folder in view as its ancestors are read, until the user takes over.
    connect(m_folders, &QFileSystemModel::directoryLoaded, this, [this](const QString &loaded) {
        if (m_reveal.isEmpty() || !(m_reveal + QLatin1Char('/')).startsWith(QDir::cleanPath(loaded)))
            return;
        QTimer::singleShot(0, this, [this] {
            const QModelIndex index = m_folders->index(m_reveal);
            if (!m_reveal.isEmpty() && index.isValid())
                DLB->scrollTo(index, QAbstractItemView::PositionAtCenter);
        });
    });
    connect(DLB, &QTreeView::pressed, this, [this] { m_reveal.clear(); });
    connect(FLB, &QListWidget::currentRowChanged, this, [this] { showSelectedFile(); });
    connect(TempKind, &QComboBox::currentIndexChanged, this, [this] { kindChanged(); });
    connect(Button1, &QPushButton::clicked, this, [this] { importChosenFiles(); });
    connect(Button2, &QPushButton::clicked, this, &QDialog::reject);

    setFolder(QDir::homePath());
    TempName->setText(texts::kImportDefaultGroup);
}

void TImportNew::setFolder(const QString &folder)
{
    const QString clean = QDir::cleanPath(QFileInfo(folder).absoluteFilePath());
    const QModelIndex index = m_folders->index(clean);
    if (index.isValid()) {
        m_reveal = clean;
        DLB->setCurrentIndex(index);
        DLB->scrollTo(index, QAbstractItemView::PositionAtCenter);
    }
    openFolder(clean);
}

void TImportNew::openFolder(const QString &folder)
{
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        return;
    m_folder = folder;
    FLB->clear();
    FLB->addItems(importSourceFiles(folder));
    TempName->setText(suggestedGroupName(folder));
}

void TImportNew::showSelectedFile()
{
    if (m_running)
        return;
    const QListWidgetItem *item = FLB->currentItem();
    if (!item) {
        ImageEnView1->setPicture({});
        return;
    }
    const platform::ReadResult r = platform::readPicture(QDir(m_folder).filePath(item->text()));
    ImageEnView1->setPicture(r.ok() ? r.image : QImage());
}

void TImportNew::kindChanged()
{
    // Masks have no group; the quality is for the JPEG pictures only.
    const TemplateKindInfo &k = templateKindInfo(TemplateKind(std::max(0, TempKind->currentIndex())));
    TempName->setEnabled(k.grouped);
    JPEGComp->setEnabled(k.extension == QLatin1String(".jpg"));
}

ImportSettings TImportNew::settings() const
{
    ImportSettings s;
    s.kind = TemplateKind(std::max(0, TempKind->currentIndex()));
    s.group = TempName->text();
    s.naming = NList->isChecked() ? ImportNaming::Sequence : ImportNaming::Keep;
    s.quality = JPEGComp->value();
    return s;
}

void TImportNew::importChosenFiles()
{
    if (m_running)
        return;
    const ImportSettings s = settings();
    if (const QString problem = importSettingsProblem(s); !problem.isEmpty()) {
        m_env.showMessage(problem, page::MessageKind::Warning);
        return;
    }
    if (m_folder.isEmpty()) {
        m_env.showMessage(texts::kImportNoFolder, page::MessageKind::Warning);
        return;
    }
    QStringList files;
    for (int i = 0; i < FLB->count(); ++i)
        files << FLB->item(i)->text();
    if (files.isEmpty()) {
        m_env.showMessage(texts::kImportNoFiles, page::MessageKind::Warning);
        return;
    }

    m_running = true;
    Button1->setEnabled(false);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    ProgressBar1->setRange(0, int(files.size()));
    ProgressBar1->setValue(0);
    const ImportReport report = importTemplates(m_root, m_folder, files, s, [this](int i, const ImportedFile &f) {
        ImageEnView1->setPicture(f.picture);
        ProgressBar1->setValue(i + 1);
        // Paint the picture and the bar; the user's clicks wait until the import ends.
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    });
    // The last picture imported stays in view and the bar full until the next import.
    QApplication::restoreOverrideCursor();
    Button1->setEnabled(true);
    m_running = false;
    if (report.imported > 0)
        if (QWidget *window = m_env.dialogParent())
            rereadCataloguePages(*window);

    if (report.refused)
        m_env.showMessage(report.errors.value(0), page::MessageKind::Warning);
    else if (!report.errors.isEmpty())
        m_env.showMessage(
            texts::kImportFailures.arg(report.imported).arg(files.size()).arg(report.errors.join(QLatin1Char('\n'))),
            page::MessageKind::Warning);
    else
        m_env.showMessage(importSummary(report, s));
}

void showImportWindow(page::PageEnvironment &env)
{
    QWidget *parent = env.dialogParent();
    if (!parent)
        return;
    auto *w = parent->findChild<TImportNew *>(QString(), Qt::FindDirectChildrenOnly);
    if (!w)
        w = new TImportNew(env, parent);
    w->exec();
}

} // namespace decoration
