#pragma once
// The place a file is dropped on: it takes local files dragged from the
// desktop's file manager, always as a copy (the file stays where it is),
// says which, and shows what it holds in words.

#include <QLabel>

namespace qivaro::ui {

class DropArea : public QLabel {
    Q_OBJECT
public:
    explicit DropArea(QWidget *parent = nullptr);

signals:
    // Every local file of one drop, in the order the drag carried them.
    void filesDropped(const QStringList &paths);

protected:
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragLeaveEvent(QDragLeaveEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    void setHighlighted(bool highlighted);
};

} // namespace qivaro::ui
