#include "ui/batch/batchwindow.h"

#include "app/messagebox.h"
#include "common/clock.h"
#include "history/history.h"
#include "ui/batch/barchart.h"
#include "ui/batch/batchmessages.h"
#include "ui/batch/droparea.h"
#include "ui/batch/outputtype.h"
#include "ui/batch/preview.h"
#include "ui/batch/progresstext.h"
#include "ui/kit/controls.h"
#include "ui/kit/icons.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace qivaro::ui {

namespace {
constexpr int ProgressSteps = 1000;
const QColor Orange(224, 128, 0);
const QString DropHint = QStringLiteral("把 TXT、CSV 或 XLSX 文件拖到这里\n每行一个号码的文本、CSV 表格或 Excel 工作簿");

void tell(const QString &text)
{
    app::showMessage({text, BatchTitle, app::MessageButtons::Ok, app::MessageIcon::Exclamation});
}

template <class W>
W *named(W *widget, const char *name)
{
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

// A button that Enter clicks too while it has the focus, as in the other windows.
QPushButton *button(const QString &text, const char *name)
{
    auto *button = named(new QPushButton(text), name);
    button->setAutoDefault(true);
    return button;
}

QLabel *caption(const QString &text, QWidget *buddy)
{
    auto *label = new QLabel(text);
    label->setBuddy(buddy);
    return label;
}

BarGroup group(const QString &heading, const QList<batch::NamedCount> &counts,
               const std::function<QColor(qsizetype)> &colour)
{
    BarGroup group{heading, {}};
    for (qsizetype i = 0; i < counts.size(); ++i)
        group.bars.append({counts[i].name, counts[i].count, colour(i)});
    return group;
}
} // namespace

BatchWindow::BatchWindow()
    : Form("batch", BatchTitle, {11700, 10200}, Frame::Main, icons::batch())
    , m_worker(new BatchWorker)
{
    createControls();
    m_worker->moveToThread(&m_thread);
    connect(&m_thread, &QThread::finished, m_worker, &QObject::deleteLater);
    connect(m_worker, &BatchWorker::opened, this, &BatchWindow::inputOpened, Qt::QueuedConnection);
    connect(m_worker, &BatchWorker::progressed, this, &BatchWindow::progressed, Qt::QueuedConnection);
    connect(m_worker, &BatchWorker::finished, this, &BatchWindow::finished, Qt::QueuedConnection);
    m_thread.start();
    connectControls();
    forgetInput();
}

BatchWindow::~BatchWindow()
{
    // A run under way stops at its next look and leaves no output behind.
    m_worker->cancel();
    m_thread.quit();
    m_thread.wait();
}

void BatchWindow::createControls()
{
    m_dropArea = named(new DropArea, "dropArea");
    m_dropArea->setMinimumHeight(60);
    m_choose = button(QStringLiteral("选择文件…"), "chooseFile");
    auto *top = new QHBoxLayout;
    top->addWidget(m_dropArea, 1);
    top->addWidget(m_choose);

    m_preview = named(new QTableView, "preview");
    m_previewModel = new PreviewModel(m_preview);
    m_preview->setModel(m_previewModel);
    m_preview->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_preview->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_preview->verticalHeader()->setDefaultSectionSize(m_preview->fontMetrics().height() + 6);

    auto *summaryPage = named(new QWidget, "summaryPage");
    m_summaryText = named(new QLabel, "summaryText");
    m_summaryText->setWordWrap(true);
    m_summaryText->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_chart = named(new BarChart, "chart");
    m_openResult = button(QStringLiteral("打开结果"), "openResult");
    m_openFolder = button(QStringLiteral("打开所在文件夹"), "openFolder");
    auto *openButtons = new QHBoxLayout;
    openButtons->addStretch(1);
    openButtons->addWidget(m_openResult);
    openButtons->addWidget(m_openFolder);
    auto *summaryLayout = new QVBoxLayout(summaryPage);
    summaryLayout->setContentsMargins(0, 0, 0, 0);
    summaryLayout->addWidget(m_summaryText);
    summaryLayout->addWidget(m_chart, 1);
    summaryLayout->addLayout(openButtons);

    m_pages = named(new QStackedWidget, "pages");
    m_pages->addWidget(m_preview);
    m_pages->addWidget(summaryPage);

    m_column = named(new QComboBox, "column");
    m_column->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    m_column->setMinimumContentsLength(12);
    m_header = named(new QCheckBox(QStringLiteral("第一行是标题")), "header");
    auto *columnRow = new QHBoxLayout;
    columnRow->addWidget(caption(QStringLiteral("号码所在列："), m_column));
    columnRow->addWidget(m_column);
    columnRow->addSpacing(16);
    columnRow->addWidget(m_header);
    columnRow->addStretch(1);

    m_outputPath = named(new QLineEdit, "outputPath");
    m_outputType = named(new QComboBox, "outputType");
    for (const OutputType &type : outputTypes())
        m_outputType->addItem(type.name);
    m_start = button(QStringLiteral("开始"), "start");
    auto *outputRow = new QHBoxLayout;
    outputRow->addWidget(caption(QStringLiteral("结果文件："), m_outputPath));
    outputRow->addWidget(m_outputPath, 1);
    outputRow->addWidget(caption(QStringLiteral("类型："), m_outputType));
    outputRow->addWidget(m_outputType);
    outputRow->addSpacing(16);
    outputRow->addWidget(m_start);

    m_progress = named(new QProgressBar, "progress");
    m_progress->setRange(0, ProgressSteps);
    m_progress->setTextVisible(false);
    m_cancel = button(QStringLiteral("取消"), "cancel");
    auto *progressRow = new QHBoxLayout;
    progressRow->addWidget(m_progress, 1);
    progressRow->addWidget(m_cancel);
    m_status = named(new QLabel, "status");

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(m_pages, 1);
    layout->addLayout(columnRow);
    layout->addLayout(outputRow);
    layout->addLayout(progressRow);
    layout->addWidget(m_status);
    m_choose->setFocus();
    chainTabOrder({m_choose, m_preview, m_openResult, m_openFolder, m_column, m_header, m_outputPath,
                   m_outputType, m_start, m_cancel});
}

void BatchWindow::connectControls()
{
    connect(m_dropArea, &DropArea::fileDropped, this, &BatchWindow::openInput);
    connect(m_choose, &QPushButton::clicked, this, &BatchWindow::chooseInput);
    connect(m_column, &QComboBox::currentIndexChanged, this, &BatchWindow::columnsChosen);
    connect(m_header, &QCheckBox::toggled, this, &BatchWindow::columnsChosen);
    connect(m_outputType, &QComboBox::currentIndexChanged, this, &BatchWindow::outputTypeChosen);
    connect(m_outputPath, &QLineEdit::textEdited, this, &BatchWindow::outputEdited);
    connect(m_start, &QPushButton::clicked, this, &BatchWindow::start);
    connect(m_cancel, &QPushButton::clicked, this, [this] {
        m_worker->cancel();
        m_cancel->setEnabled(false);
        m_status->setText(QStringLiteral("正在取消…"));
    });
    connect(m_openResult, &QPushButton::clicked, this, [this] { view(m_output); });
    connect(m_openFolder, &QPushButton::clicked, this, [this] { view(QFileInfo(m_output).absolutePath()); });
}

void BatchWindow::chooseInput()
{
    const QString folder = m_input.isEmpty() ? QDir::currentPath() : QFileInfo(m_input).absolutePath();
    QFileDialog dialog(this, QStringLiteral("选择要处理的文件"), folder,
                       QStringLiteral("表格文件 (*.txt *.csv *.xlsx);;所有文件 (*)"));
    dialog.setObjectName(QStringLiteral("fileDialog"));
    // Qt's own dialog, the same on every desktop, in Qt's Chinese.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setFileMode(QFileDialog::ExistingFile);
    if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
        openInput(dialog.selectedFiles().first());
}

void BatchWindow::openInput(const QString &path)
{
    forgetInput();
    m_input = QFileInfo(path).absoluteFilePath();
    m_dropArea->setText(QStringLiteral("正在读取 %1 …").arg(QFileInfo(m_input).fileName()));
    setState(State::Opening);
    m_worker->openLater(m_input);
}

void BatchWindow::inputOpened(const QString &path, const QList<batch::Row> &firstRows, const QString &error)
{
    const QString name = QFileInfo(path).fileName();
    if (!error.isEmpty()) {
        forgetInput();
        tell(UnreadableInputMessage.arg(name, error));
        return;
    }
    QString unused;
    const std::optional<batch::ColumnLayout> layout = batch::chooseColumns(firstRows, {}, &unused);
    if (!layout) {
        forgetInput();
        tell(NoNumberColumnMessage);
        return;
    }
    m_firstRows = firstRows;
    m_layout = *layout;
    {
        const QSignalBlocker blockColumn(m_column);
        const QSignalBlocker blockHeader(m_header);
        const QSignalBlocker blockType(m_outputType);
        m_column->addItems(columnNames(m_firstRows, m_layout));
        m_column->setCurrentIndex(m_layout.numberColumn);
        m_header->setChecked(m_layout.header);
        m_outputPath->setText(batch::defaultOutputPath(m_input));
        m_outputType->setCurrentIndex(outputTypeIndex(m_outputPath->text()));
    }
    showPreview();
    m_dropArea->setText(name + u'\n' + QFileInfo(m_input).absolutePath());
    m_status->setText(QStringLiteral("号码在第 %1 列（已标出）。点“开始”处理全部行。").arg(m_layout.numberColumn + 1));
    setState(State::Ready);
    m_start->setFocus();
}

// The column or the header changed: the engine lays the table out again.
void BatchWindow::columnsChosen()
{
    const batch::ColumnChoice choice{QString::number(m_column->currentIndex() + 1), m_header->isChecked()};
    QString unused;
    const std::optional<batch::ColumnLayout> layout = batch::chooseColumns(m_firstRows, choice, &unused);
    if (!layout)
        return;
    m_layout = *layout;
    {
        // The column names carry the header's texts, or not.
        const QSignalBlocker blockColumn(m_column);
        const QStringList names = columnNames(m_firstRows, m_layout);
        for (int column = 0; column < names.size(); ++column)
            m_column->setItemText(column, names[column]);
    }
    showPreview();
    m_pages->setCurrentWidget(m_preview);
}

void BatchWindow::showPreview()
{
    m_previewModel->show(m_firstRows, m_layout);
    m_preview->resizeColumnsToContents();
    // The last column takes the width the others leave.
    const int last = m_layout.width - 1;
    if (last < 0)
        return;
    QHeaderView *header = m_preview->horizontalHeader();
    const int left = m_preview->viewport()->width() - header->sectionPosition(last) - header->sectionSize(last);
    if (left > 0)
        header->resizeSection(last, header->sectionSize(last) + left);
}

void BatchWindow::outputTypeChosen(int index)
{
    m_outputPath->setText(withExtension(m_outputPath->text(), outputTypes().at(index)));
}

void BatchWindow::outputEdited(const QString &path)
{
    const int index = outputTypeIndex(path);
    if (index < 0)
        return;
    const QSignalBlocker blockType(m_outputType);
    m_outputType->setCurrentIndex(index);
}

void BatchWindow::start()
{
    const QString typed = m_outputPath->text().trimmed();
    const int type = outputTypeIndex(typed);
    if (type < 0) {
        tell(OutputTypeMessage);
        m_outputPath->setFocus();
        return;
    }
    QString error;
    const std::optional<QByteArray> table = batch::readRegionTable(QString(), &error);
    if (!table) {
        tell(error);
        return;
    }
    BatchRun run;
    run.input = m_input;
    run.layout = m_layout;
    run.output = QFileInfo(typed).absoluteFilePath();
    run.writer.format = outputTypes().at(type).format;
    run.regionTable = *table;
    run.today = clock::now().date();
    const QFileInfo target(run.output);
    // Replacing the input would lose what the result does not carry over,
    // such as a workbook's other sheets.
    if (target.exists() && target.canonicalFilePath() == QFileInfo(m_input).canonicalFilePath()) {
        tell(OutputIsInputMessage);
        m_outputPath->setFocus();
        return;
    }
    if (target.exists() && !target.isDir()) {
        const app::MessageAnswer answer = app::showMessage(
            {ReplaceOutputQuestion.arg(run.output), BatchTitle, app::MessageButtons::YesNo,
             app::MessageIcon::Question, true});
        if (answer != app::MessageAnswer::Yes) {
            m_outputPath->setFocus();
            return;
        }
        run.writer.overwrite = true;
    }

    m_output = run.output;
    m_progress->setValue(0);
    m_status->setText(QStringLiteral("正在处理…"));
    m_pages->setCurrentWidget(m_preview);
    setState(State::Running);
    m_cancel->setFocus();
    m_runTime.start();
    m_worker->runLater(run);
}

void BatchWindow::progressed(qint64 rows, double fraction)
{
    if (m_state != State::Running || !m_cancel->isEnabled())
        return;
    m_progress->setValue(int(fraction * ProgressSteps));
    m_status->setText(progressText(rows, fraction, m_runTime.elapsed()));
}

void BatchWindow::finished(const BatchOutcome &outcome)
{
    setState(State::Ready);
    if (outcome.summary) {
        m_progress->setValue(ProgressSteps);
        showSummary(*outcome.summary);
        m_openResult->setFocus();
        return;
    }
    m_progress->setValue(0);
    if (outcome.cancelled) {
        m_status->setText(QStringLiteral("已取消，没有写出结果文件。"));
        return;
    }
    m_status->setText(QStringLiteral("没有写出结果文件。"));
    tell(RunFailedMessage.arg(outcome.error));
}

void BatchWindow::showSummary(const batch::Summary &summary)
{
    const QList<batch::NamedCount> rows = summary.rowCounts();
    m_chart->setGroups(
        {group(QStringLiteral("结果"), rows,
               [&rows](qsizetype i) { return i == 0 ? Green : i == rows.size() - 1 ? Grey : Red; }),
         group(QStringLiteral("证件类型"), summary.typeCounts(), [](qsizetype) { return Blue; }),
         group(QStringLiteral("提示"), summary.warningCounts(), [](qsizetype) { return Orange; })},
        summary.rows);
    const QString seconds = QString::number(summary.seconds, 'f', 2);
    m_summaryText->setText(QStringLiteral("共 %1 行，用时 %2 秒。结果已写入 %3")
                               .arg(countText(summary.rows), seconds,
                                    m_output));
    m_status->setText(QStringLiteral("完成。"));
    m_pages->setCurrentWidget(m_summaryText->parentWidget());
}

void BatchWindow::view(const QString &path)
{
    if (!history::viewPath(path))
        tell(CannotOpenMessage.arg(path));
}

void BatchWindow::forgetInput()
{
    m_input.clear();
    m_firstRows.clear();
    m_layout = {};
    const QSignalBlocker blockColumn(m_column);
    const QSignalBlocker blockHeader(m_header);
    m_column->clear();
    m_header->setChecked(false);
    m_outputPath->clear();
    m_previewModel->show({}, {});
    m_pages->setCurrentWidget(m_preview);
    m_progress->setValue(0);
    m_dropArea->setText(DropHint);
    m_status->setText(QStringLiteral("把要处理的文件拖到上面，或点“选择文件…”。"));
    setState(State::NoInput);
}

void BatchWindow::setState(State state)
{
    m_state = state;
    const bool idle = state == State::NoInput || state == State::Ready;
    m_dropArea->setEnabled(idle);
    m_choose->setEnabled(idle);
    for (QWidget *control : std::initializer_list<QWidget *>{m_column, m_header, m_outputPath, m_outputType, m_start})
        control->setEnabled(state == State::Ready);
    m_cancel->setEnabled(state == State::Running);
}

} // namespace qivaro::ui
