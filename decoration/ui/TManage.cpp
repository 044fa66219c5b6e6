#include "decoration/ui/TManage.h"

#include "decoration/Catalogue.h"
#include "decoration/DecorationTexts.h"
#include "decoration/ManTempa.h"
#include "page/PageEnvironment.h"
#include "platform/widgets/ThumbnailGrid.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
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

    connect(TempKind, &QComboBox::currentIndexChanged, this, [this] { showKind(); });
    connect(SubTemp, &QComboBox::currentIndexChanged, this, [this] { showGroupTemplates(); });
    connect(Button1, &QPushButton::clicked, this, [this] { deleteSelectedTemplate(); });
    connect(DelGroup, &QPushButton::clicked, this, [this] { deleteGroup(); });
    connect(Button2, &QPushButton::clicked, this, &QDialog::reject);
}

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

void TManage::showKind()
{
    const bool grouped = templateKindInfo(kind()).grouped;
    {
        const QSignalBlocker block(SubTemp);
        SubTemp->clear();
        if (grouped)
            SubTemp->addItems(managerGroups(kind(), catalogueRoots()));
        SubTemp->setCurrentIndex(SubTemp->count() > 0 ? 0 : -1);
    }
    SubTemp->setEnabled(grouped);
    DelGroup->setEnabled(grouped && SubTemp->count() > 0);
    showGroupTemplates();
}

void TManage::showGroupTemplates()
{
    MV->suspendRepaint();
    MV->clear();
    for (const QString &file : managerTemplates(kind(), catalogueRoots(), SubTemp->currentText()))
        MV->appendFile(file);
    MV->resumeRepaint();
    MV->setSelectedIndex(0);
}

void TManage::deleteSelectedTemplate()
{
    const int selected = MV->selectedIndex();
    if (selected < 0) {
        m_env.showMessage(texts::kNoTemplateSelected, page::MessageKind::Warning);
        return;
    }
    const QString error = deleteTemplate(kind(), catalogueRoots(), SubTemp->currentText(), MV->fileName(selected));
    if (!error.isEmpty()) {
        m_env.showMessage(error, page::MessageKind::Warning);
        return;
    }
    MV->removeEntry(selected);
    MV->setSelectedIndex(std::min(selected, MV->count() - 1));
}

void TManage::deleteGroup()
{
    if (!templateKindInfo(kind()).grouped || SubTemp->currentText().isEmpty())
        return;
    const GroupDeletion r = deleteTemplateGroup(kind(), catalogueRoots(), SubTemp->currentText());
    if (!r.error.isEmpty())
        m_env.showMessage(r.error, page::MessageKind::Warning);
    else if (r.removed)
        m_env.showMessage(texts::kGroupDeleted);
    showKind();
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
