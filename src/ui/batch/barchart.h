#pragma once
// A small horizontal bar chart: groups of bars under a heading, each bar
// named on its left, counted on its right with its share of the whole, all to
// one scale, so that a person sees at a glance how a whole run came out.

#include <QColor>
#include <QList>
#include <QString>
#include <QWidget>

namespace qivaro::ui {

struct Bar {
    QString name;
    qint64 count = 0;
    QColor colour;
};

struct BarGroup {
    QString heading;
    QList<Bar> bars;
};

class BarChart : public QWidget {
    Q_OBJECT
public:
    explicit BarChart(QWidget *parent = nullptr);

    // Shows groups; a bar of count full spans the whole width and is 100 %.
    void setGroups(const QList<BarGroup> &groups, qint64 full);
    const QList<BarGroup> &groups() const { return m_groups; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int lineHeight() const;

    QList<BarGroup> m_groups;
    qint64 m_full = 1;
};

} // namespace qivaro::ui
