#pragma once
// Attachment folders filled anew, all of them or none: every folder is checked first (a folder
// or nothing may stand where one goes), each folder's new files are written (read-only, as every
// attached file is stored) into a folder beside it, and only then are the new folders swapped
// in, the old ones kept aside. A failure at any point (a disk that fills, a folder that cannot be
// moved) puts every folder back as it was. The old folders go when the rows that name the new
// files are committed (Keep); a rollback puts them back (Undo).
#include <QList>
#include <QString>
#include <QStringList>

#include <memory>

class AttachmentPlacement
{
public:
    struct File
    {
        QString from;  // the file to copy
        QString name;  // its name in the folder
    };
    struct Folder
    {
        QString path;
        QList<File> files;
    };

    // Places the folders; throws std::runtime_error with the reason, every folder as it was.
    static std::shared_ptr<AttachmentPlacement> Place(const QList<Folder>& folders);

    // The rows are committed: the old folders go. What the copy placed stays. Gives a sentence
    // for each old folder that could not be removed whole, saying where its files were left.
    QStringList Keep();
    // The rows are gone: before Keep, every folder is put back as it was; after it (the old
    // folders gone), the placed files are removed and a folder made for them goes when empty.
    // Runs once; later calls do nothing.
    void Undo();

    // The files placed, by their paths.
    QStringList Files() const;

private:
    struct Placed
    {
        QString folder;
        QString aside;  // the old folder, set aside; "" when there was none
        QStringList files;
    };
    void putBack();
    QList<Placed> m_placed;
    enum class State { Placed, Kept, Undone } m_state = State::Placed;
};
