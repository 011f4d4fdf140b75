#pragma once
// The place a file is dropped on: it takes one local file dragged from the
// desktop's file manager and says which, and shows what it holds in words.

#include <QLabel>

namespace qivaro::ui {

class DropArea : public QLabel {
    Q_OBJECT
public:
    explicit DropArea(QWidget *parent = nullptr);

signals:
    void fileDropped(const QString &path);

protected:
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragLeaveEvent(QDragLeaveEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    void setHighlighted(bool highlighted);
};

} // namespace qivaro::ui
