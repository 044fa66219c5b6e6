#include "decoration/ui/TManage.h"

#include "decoration/Catalogue.h"
#include "decoration/DecorationTexts.h"
#include "decoration/ManTempa.h"
#include "decoration/ui/CatalogueGrids.h"
#include "page/PageEnvironment.h"
#include "platform/widgets/ThumbnailGrid.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace decoration {

TManage::TManage(page::PageEnvironment &env, QWidget *parent) : QDialog(parent), m_env(env)
{
    setObjectName(QStringLiteral("TManage"));
    setWindowTitle(texts::kManagerTitle);

    MV = new platform::ThumbnailGrid;
    MV->setObjectName(QStringLiteral("MV"));
    MV->setCellSize({120, 120});
    MV->setHorizontalBorder(15);
    MV->setBackgroundColor(Qt::white);
    MV->setCellColor(Qt::white);
    MV->setShowCaptions(false);
    MV->setFileNameToolTips(true);

    TempKind = new QComboBox;
    TempKind->setObjectName(QStringLiteral("TempKind"));
    for (const TemplateKindInfo &k : templateKinds())
        TempKind->addItem(k.caption);
    SubTemp = new QComboBox;
    SubTemp->setObjectName(QStringLiteral("SubTemp"));
    SubTemp->setMinimumContentsLength(18);

    Button1 = new QPushButton(texts::kDeleteTemplate);
    Button1->setObjectName(QStringLiteral("Button1"));
    DelGroup = new QPushButton(texts::kDeleteGroup);
    DelGroup->setObjectName(QStringLiteral("DelGroup"));
    Button2 = new QPushButton(texts::kClose);
    Button2->setObjectName(QStringLiteral("Button2"));

    auto *form = new QFormLayout;
    form->addRow(texts::kManagerKindLabel, TempKind);
    form->addRow(texts::kManagerGroupLabel, SubTemp);

    auto *side = new QVBoxLayout;
    side->addLayout(form);
    side->addSpacing(12);
    side->addWidget(Button1);
    side->addWidget(DelGroup);
    side->addStretch();
    side->addWidget(Button2);

    auto *main = new QHBoxLayout(this);
    main->addWidget(MV, 1);
    main->addLayout(side);
    resize(860, 560);

    m_ask = [this](const QString &question) {
        return QMessageBox::question(this, windowTitle(), question, QMessageBox::Yes | QMessageBox::No, QMessageBox::No)
               == QMessageBox::Yes;
    };
    // The buttons take no Enter: a key press must never delete.
    for (QPushButton *b : {Button1, DelGroup, Button2})
        b->setAutoDefault(false);

    connect(TempKind, &QComboBox::currentIndexChanged, this, [this] { showKind(); });
    connect(SubTemp, &QComboBox::currentIndexChanged, this, [this] { showGroupTemplates(); });
    connect(Button1, &QPushButton::clicked, this, [this] { deleteSelectedTemplate(); });
    connect(DelGroup, &QPushButton::clicked, this, [this] { deleteGroup(); });
    connect(Button2, &QPushButton::clicked, this, &QDialog::reject);
}

TManage::~TManage() = default;

QStringList TManage::catalogueRoots() const
{
    return m_roots.isEmpty() ? decoration::catalogueRoots() : m_roots;
}

TemplateKind TManage::kind() const
{
    return TemplateKind(std::max(0, TempKind->currentIndex()));
}

void TManage::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    showKind();
}

const ManagerGroup *TManage::currentGroup() const
{
    const int row = SubTemp->currentIndex();
    return row >= 0 && row < int(m_groups.size()) ? &m_groups[size_t(row)] : nullptr;
}

void TManage::showKind()
{
    const bool grouped = templateKindInfo(kind()).grouped;
    m_groups =
        managerGroupList(kind(), catalogueRoots(), m_shippedRoots.isEmpty() ? shippedCatalogueRoots() : m_shippedRoots);
    {
        const QSignalBlocker block(SubTemp);
        SubTemp->clear();
        for (const ManagerGroup &g : m_groups)
            SubTemp->addItem(managerGroupCaption(g));
        SubTemp->setCurrentIndex(SubTemp->count() > 0 ? 0 : -1);
    }
    SubTemp->setEnabled(grouped);
    DelGroup->setEnabled(grouped && SubTemp->count() > 0);
    showGroupTemplates();
}

void TManage::showGroupTemplates()
{
    const ManagerGroup *g = currentGroup();
    const bool grouped = templateKindInfo(kind()).grouped;
    QStringList files;
    if (!grouped)
        files = managerTemplates(kind(), catalogueRoots(), {});
    else if (g)
        files = managerTemplates(kind(), {g->root}, g->name);
    // Each thumbnail is the template over its mask, made here rather than by the grid.
    std::vector<QImage> thumbs(size_t(files.size()));
    const TemplateKind k = kind();
    const QSize box = MV->cellSize();
    m_env.runBusy([&](const page::PageEnvironment::Progress &progress) {
        for (qsizetype i = 0; i < files.size(); ++i) {
            thumbs[size_t(i)] = managerThumbnail(k, files[i], box);
            progress(int(100 * (i + 1) / files.size()));
        }
    });
    MV->suspendRepaint();
    MV->clear();
    for (qsizetype i = 0; i < files.size(); ++i)
        MV->appendPicture(thumbs[size_t(i)], {}, files[i]);
    MV->resumeRepaint();
    MV->setSelectedIndex(0);
}

void TManage::catalogueChanged()
{
    if (QWidget *window = m_env.dialogParent())
        rereadCataloguePages(*window);
}

void TManage::deleteSelectedTemplate()
{
    const int selected = MV->selectedIndex();
    if (selected < 0) {
        m_env.showMessage(texts::kNoTemplateSelected, page::MessageKind::Warning);
        return;
    }
    const QString file = MV->fileName(selected);
    if (!m_ask(templateDeletionQuestion(file)))
        return;
    const ManagerGroup *g = currentGroup();
    const QString error =
        g ? deleteTemplate(kind(), {g->root}, g->name, file) : deleteTemplate(kind(), catalogueRoots(), {}, file);
    MV->setFocus();
    if (!error.isEmpty()) {
        m_env.showMessage(error, page::MessageKind::Warning);
        return;
    }
    MV->removeEntry(selected);
    MV->setSelectedIndex(std::min(selected, MV->count() - 1));
    catalogueChanged();
}

void TManage::deleteGroup()
{
    const ManagerGroup *g = currentGroup();
    if (!templateKindInfo(kind()).grouped || !g)
        return;
    const ConfirmedGroupDeletion r = confirmAndDeleteGroup(kind(), *g, m_ask);
    if (r.declined)
        return;
    if (!r.result.error.isEmpty())
        m_env.showMessage(r.result.error, page::MessageKind::Warning);
    else if (r.result.removed)
        m_env.showMessage(texts::kGroupDeleted);
    showKind();
    SubTemp->setFocus();
    catalogueChanged();
}

void showTemplateManager(page::PageEnvironment &env)
{
    QWidget *parent = env.dialogParent();
    if (!parent)
        return;
    auto *w = parent->findChild<TManage *>(QString(), Qt::FindDirectChildrenOnly);
    if (!w)
        w = new TManage(env, parent);
    w->exec();
}

} // namespace decoration
