#pragma once
// "Импорт шаблонов": picks a folder of ".psd" / ".png" pictures and imports them
// as cards, frames, masks or decorations (decoration/ImpTemp does the work).
// The window only reads its controls, shows each picture while it is imported,
// steps the progress bar and ends with a summary; after an import the pages under
// env.dialogParent() re-read the catalogue, so new groups show at once.
#include <QDialog>
#include <QImage>

class QComboBox;
class QFileSystemModel;
class QLineEdit;
class QListWidget;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTreeView;

namespace page {
class PageEnvironment;
}

namespace decoration {

struct ImportSettings;

// The picture being imported, fitted into the widget over a chequered ground
// so that its transparency shows.
class ImportPreview : public QWidget {
public:
    explicit ImportPreview(QWidget *parent = nullptr);
    void setPicture(const QImage &picture);
    QImage picture() const { return m_picture; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QImage m_picture;
};

class TImportNew : public QDialog {
    Q_OBJECT
public:
    TImportNew(page::PageEnvironment &env, QWidget *parent = nullptr);

    // Controls, by their names.
    QTreeView *DLB = nullptr;
    QListWidget *FLB = nullptr;
    ImportPreview *ImageEnView1 = nullptr;
    QComboBox *TempKind = nullptr;
    QLineEdit *TempName = nullptr;
    QRadioButton *NPast = nullptr;
    QRadioButton *NList = nullptr;
    QSpinBox *JPEGComp = nullptr;
    QProgressBar *ProgressBar1 = nullptr;
    QPushButton *Button1 = nullptr;
    QPushButton *Button2 = nullptr;

    // A folder chosen in the tree: FLB lists its pictures, TempName becomes its name.
    void openFolder(const QString &folder);
    void importChosenFiles(); // `Button1`
    void showSelectedFile();  // the picture chosen in FLB, in the preview

    // The folder shown in the tree (and listed); selects it there.
    void setFolder(const QString &folder);
    QString folder() const { return m_folder; }
    // Where the import writes; the program's catalogue (or the per-user one) by default.
    void setCatalogueRoot(const QString &root) { m_root = root; }
    QString catalogueRoot() const { return m_root; }

    ImportSettings settings() const;

private:
    void kindChanged();

    page::PageEnvironment &m_env;
    QFileSystemModel *m_folders = nullptr;
    QString m_folder;
    QString m_reveal; // a folder set by setFolder, scrolled to once the tree has read it
    QString m_root;
    bool m_running = false;
};

// The main window's "Импорт внешних шаблонов": the window is made once as a child of
// env.dialogParent() and shown modally; nothing happens without a window.
void showImportWindow(page::PageEnvironment &env);

} // namespace decoration
