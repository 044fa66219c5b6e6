#pragma once
// The document half of the page contract, answered by a PhotoDocument: the
// main window and the fake environment of the tests both derive from it, so
// pages reach the document the same way in both. It does not touch the view's
// layers or the window; those stay for the class that derives from it.
#include "page/PageEnvironment.h"

namespace shell {

class PhotoDocument;

class DocumentEnvironment : public page::PageEnvironment {
public:
    QImage displayedPicture() const override;
    QImage committedPicture() const override;
    void beginUndoableStep(const QString &caption) override;
    void beginUndoableStepFromCommitted(const QString &caption) override;
    void commitPicture() override;
    void restoreCommittedPicture() override;
    void changePicture(const QImage &image) override;
    void showPreviewPicture(const QImage &image) override;
    void removePreviews() override;
    void disableHistory() override;
    void undo() override;
    bool templatePreviewActive() const override;
    void setTemplatePreviewActive(bool on) override;
    void takeWorkspaceResult(const QImage &flattened, const QString &caption) override;
    QString undoCaption() const override;
    bool undoEnabled() const override;

protected:
    // The document is made after the environment's base (it needs the view):
    // the deriving class attaches it in its constructor, before any page runs.
    void attachDocument(PhotoDocument &document) { m_document = &document; }

private:
    PhotoDocument *m_document = nullptr;
};

} // namespace shell
