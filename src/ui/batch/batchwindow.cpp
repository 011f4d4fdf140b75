/*
 * Runs the batch window, which takes one input file, checks how to read it and which column holds
 * the numbers, then has it processed into a result file. Reading and processing happen in a
 * BatchWorker living on m_thread. The window calls its openLater, runLater and cancel methods, and
 * its opened, progressed and finished signals come back queued, so inputOpened, progressed and
 * finished run on the window's thread. m_state (NoInput, Opening, Ready, Running) is set only
 * through setState, which decides which controls can be used. forgetInput returns everything to
 * NoInput. m_readingAgain tells inputOpened whether a read came from a new file or from a changed
 * read choice.
 */
#include "ui/batch/batchwindow.h"

#include "batch/tablefiles.h"
#include "common/clock.h"
#include "ui/batch/barchart.h"
#include "ui/batch/batchmessages.h"
#include "ui/batch/droparea.h"
#include "ui/batch/focusring.h"
#include "ui/batch/outputtype.h"
#include "ui/batch/preview.h"
#include "ui/batch/progresstext.h"
#include "ui/batch/readchoices.h"
#include "ui/batch/rowestimate.h"
#include "ui/kit/controls.h"
#include "ui/kit/desktop.h"
#include "ui/kit/icons.h"
#include "ui/kit/messagebox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QSplitter>
#include <QStackedWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace qivaro::ui {

namespace {
// The progress bar counts in thousandths, so a fraction of 0.4567 sets it to 456.
constexpr int ProgressSteps = 1000;
// The size the window opens at where the screen has room for it.
constexpr QSize PreferredSize(860, 640);
// Below half of the filled cells looking like numbers, a column is asked about.
constexpr double FewNumbers = 0.5;
// Used for the warning group's bars in showSummary, beside the Green, Grey, Red and Blue bars of
// the other groups.
const QColor Orange(224, 128, 0);
const QString DropHint = QStringLiteral("把 TXT、CSV、XLSX 或 XLS 文件拖到这里\n每行一个号码的文本、CSV 表格或 Excel 工作簿");
const QString InputFilter = QStringLiteral("表格文件 (*.txt *.csv *.tsv *.xlsx *.xls);;文本文件 (*.txt *.csv *.tsv);;"
                                           "Excel 工作簿 (*.xlsx *.xls);;所有文件 (*)");

// A message with only an OK button, under the batch window's caption.
void tell(const QString &text)
{
    ui::showMessage({text, BatchTitle, ui::MessageButtons::Ok, ui::MessageIcon::Exclamation});
}

// True only when the user answers Yes to the question.
bool ask(const QString &question)
{
    return ui::showMessage({question, BatchTitle, ui::MessageButtons::YesNo, ui::MessageIcon::Question, true})
        == ui::MessageAnswer::Yes;
}

// Sets the object name and hands the same widget back, so a control can be created, named and
// stored in one expression.
template <class W>
W *named(W *widget, const char *name)
{
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

// A button with an Alt shortcut (the letter after & in text), which Enter
// clicks too while it has the focus, as in the other windows.
QPushButton *button(const QString &text, const char *name)
{
    auto *button = named(new QPushButton(text), name);
    // With autoDefault, Enter clicks whichever of these buttons has the focus.
    button->setAutoDefault(true);
    return button;
}

// Makes a read-only table whose PreviewModel has the view as parent, and hands the model back
// through model. Rows are the font's height plus 6 pixels.
QTableView *table(const char *name, PreviewModel **model)
{
    auto *view = named(new QTableView, name);
    *model = new PreviewModel(view);
    view->setModel(*model);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    view->verticalHeader()->setDefaultSectionSize(view->fontMetrics().height() + 6);
    return view;
}

// Each count becomes one bar, and colour receives the count's index so a group can colour its bars
// by position.
BarGroup group(const QString &heading, const QList<batch::NamedCount> &counts,
               const std::function<QColor(qsizetype)> &colour)
{
    BarGroup group{heading, {}};
    for (qsizetype i = 0; i < counts.size(); ++i)
        group.bars.append({counts[i].name, counts[i].count, colour(i)});
    return group;
}

// The widest of rows.
int widthOf(const QList<batch::Row> &rows)
{
    // An empty list gives 0, which showColumnStatus reads as an empty table.
    int width = 0;
    for (const batch::Row &row : rows)
        width = std::max(width, int(row.size()));
    return width;
}
} // namespace

// The controls are built and laid out before the worker moves to its thread. Its signals are
// connected queued so their slots run here, and forgetInput comes last so the window opens in the
// NoInput state with the drop hint.
BatchWindow::BatchWindow()
    : Form("batch", BatchTitle, {11700, 10200}, Frame::Main, icons::batch())
    , m_worker(new BatchWorker)
{
    createControls();
    layOut();
    m_worker->moveToThread(&m_thread);
    // The worker is deleted once its thread's loop has ended, that is after quit in the
    // destructor.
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
    // A run under way stops at its next look, a workbook being put together
    // at once, and leaves no output behind.
    m_worker->cancel();
    // quit ends the worker thread's event loop, and wait blocks until the thread has stopped, so
    // the thread is never left running after the window is gone.
    m_thread.quit();
    m_thread.wait();
}

void BatchWindow::createControls()
{
    m_dropArea = named(new DropArea, "dropArea");
    m_dropArea->setMinimumHeight(48);
    m_choose = button(QStringLiteral("选择文件(&O)…"), "chooseFile");

    m_preview = table("preview", &m_previewModel);
    m_summaryText = named(new QLabel, "summaryText");
    m_summaryText->setWordWrap(true);
    m_summaryText->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_chart = named(new BarChart, "chart");
    m_resultPreview = table("resultPreview", &m_resultModel);
    m_openResult = button(QStringLiteral("打开结果(&R)"), "openResult");
    m_openFolder = button(QStringLiteral("打开所在文件夹(&D)"), "openFolder");

    m_detected = named(new QLabel, "detected");
    m_detected->setWordWrap(true);
    m_encoding = named(new QComboBox, "encoding");
    m_delimiter = named(new QComboBox, "delimiter");
    m_sheet = named(new QComboBox, "sheet");
    // The sheet list is sized for about 10 characters rather than its longest name, so long sheet
    // names do not widen the side column.
    m_sheet->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    m_sheet->setMinimumContentsLength(10);
    m_firstRow = named(new QSpinBox, "firstRow");
    // The prefix and suffix make the spin box read like "第 3 行".
    m_firstRow->setPrefix(QStringLiteral("第 "));
    m_firstRow->setSuffix(QStringLiteral(" 行"));
    m_column = named(new QComboBox, "column");
    m_column->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    m_column->setMinimumContentsLength(14);
    m_header = named(new QCheckBox(QStringLiteral("第一行是标题(&H)")), "header");

    m_outputPath = named(new QLineEdit, "outputPath");
    m_outputType = named(new QComboBox, "outputType");
    for (const OutputType &type : outputTypes())
        m_outputType->addItem(type.name);
    m_saveAs = button(QStringLiteral("另存为(&A)…"), "saveAs");
    m_start = button(QStringLiteral("开始(&S)"), "start");

    m_progress = named(new QProgressBar, "progress");
    // The bar runs over 0..ProgressSteps, matching the scaling in progressed.
    m_progress->setRange(0, ProgressSteps);
    m_progress->setTextVisible(false);
    m_cancel = button(QStringLiteral("取消(&C)"), "cancel");
    m_status = named(new QLabel, "status");
    m_status->setWordWrap(true);
}

void BatchWindow::layOut()
{
    auto *top = new QHBoxLayout;
    top->addWidget(m_dropArea, 1);
    top->addWidget(m_choose);

    // The group is kept so that setState can enable or disable all of the read choices at once.
    m_readGroup = named(new QGroupBox(QStringLiteral("读取方式")), "readOptions");
    auto *read = new QFormLayout(m_readGroup);
    read->setRowWrapPolicy(QFormLayout::WrapLongRows);
    read->addRow(m_detected);
    read->addRow(QStringLiteral("编码(&E)："), m_encoding);
    read->addRow(QStringLiteral("分隔符(&P)："), m_delimiter);
    read->addRow(QStringLiteral("工作表(&K)："), m_sheet);
    read->addRow(QStringLiteral("数据起始行(&W)："), m_firstRow);
    read->addRow(QStringLiteral("号码所在列(&N)："), m_column);
    read->addRow(m_header);
    auto *previewPage = new QWidget;
    auto *previewLayout = new QHBoxLayout(previewPage);
    previewLayout->setContentsMargins(0, 0, 0, 0);
    previewLayout->addWidget(m_preview, 1);
    auto *side = new QVBoxLayout;
    side->addWidget(m_readGroup);
    side->addStretch(1);
    previewLayout->addLayout(side);

    auto *summaryPage = named(new QWidget, "summaryPage");
    // The chart and the result preview sit side by side, neither can be collapsed, and extra width
    // goes to the result preview.
    auto *split = new QSplitter(Qt::Horizontal);
    split->addWidget(m_chart);
    split->addWidget(m_resultPreview);
    split->setChildrenCollapsible(false);
    split->setStretchFactor(1, 1);
    auto *openButtons = new QHBoxLayout;
    openButtons->addStretch(1);
    openButtons->addWidget(m_openResult);
    openButtons->addWidget(m_openFolder);
    auto *summaryLayout = new QVBoxLayout(summaryPage);
    summaryLayout->setContentsMargins(0, 0, 0, 0);
    summaryLayout->addWidget(m_summaryText);
    summaryLayout->addWidget(split, 1);
    summaryLayout->addLayout(openButtons);

    // Page 0 is the input preview and page 1 is the summary. The other methods go back with
    // setCurrentIndex(0) and reach the summary through setCurrentWidget.
    m_pages = named(new QStackedWidget, "pages");
    m_pages->addWidget(previewPage);
    m_pages->addWidget(summaryPage);

    auto *outputRow = new QHBoxLayout;
    auto *outputCaption = new QLabel(QStringLiteral("结果文件(&F)："));
    outputCaption->setBuddy(m_outputPath);
    auto *typeCaption = new QLabel(QStringLiteral("类型(&T)："));
    typeCaption->setBuddy(m_outputType);
    outputRow->addWidget(outputCaption);
    outputRow->addWidget(m_outputPath, 1);
    outputRow->addWidget(m_saveAs);
    outputRow->addWidget(typeCaption);
    outputRow->addWidget(m_outputType);
    outputRow->addSpacing(12);
    outputRow->addWidget(m_start);

    auto *progressRow = new QHBoxLayout;
    progressRow->addWidget(m_progress, 1);
    progressRow->addWidget(m_cancel);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(m_pages, 1);
    layout->addLayout(outputRow);
    layout->addLayout(progressRow);
    layout->addWidget(m_status);
    new FocusRing(this);
    m_choose->setFocus();
    chainTabOrder({m_choose, m_preview, m_encoding, m_delimiter, m_sheet, m_firstRow, m_column, m_header, m_resultPreview, m_openResult,
                   m_openFolder, m_outputPath, m_saveAs, m_outputType, m_start, m_cancel});

    // Resizable and maximisable, no smaller than its controls need, and
    // opened at a size the screen has room for.
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    // Any size limits are lifted before the minimum is taken from the layout's own minimum size
    // hint.
    setMinimumSize(0, 0);
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    // Each table is at least three rows tall, so the minimum size keeps a usable preview.
    m_preview->setMinimumHeight(m_preview->verticalHeader()->defaultSectionSize() * 3);
    m_resultPreview->setMinimumHeight(m_preview->minimumHeight());
    setMinimumSize(minimumSizeHint());
    // The preferred size is grown to the minimum and then bounded by the screen's free area less
    // 40 pixels in height. On a 1024×600 area, 860×640 becomes 860×560, unless the minimum is
    // larger.
    QSize size = PreferredSize.expandedTo(minimumSize());
    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        size = size.boundedTo(area.size() - QSize(0, 40)).expandedTo(minimumSize());
        resize(size);
        // The window is centred in the screen's available area.
        move(area.center() - QPoint(size.width() / 2, size.height() / 2));
    }
}

void BatchWindow::connectControls()
{
    connect(m_dropArea, &DropArea::filesDropped, this, &BatchWindow::openInputs);
    connect(m_choose, &QPushButton::clicked, this, &BatchWindow::chooseInput);
    // activated fires only when the user picks an entry, so refilling these lists in
    // showReadChoices never starts another read.
    for (QComboBox *choice : {m_encoding, m_delimiter, m_sheet})
        connect(choice, &QComboBox::activated, this, &BatchWindow::readChoiceMade);
    connect(m_firstRow, &QSpinBox::valueChanged, this, &BatchWindow::firstRowChosen);
    // A changed column and a toggled header both lay the table out again through the same slot.
    connect(m_column, &QComboBox::currentIndexChanged, this, &BatchWindow::columnsChosen);
    connect(m_header, &QCheckBox::toggled, this, &BatchWindow::columnsChosen);
    connect(m_outputType, &QComboBox::currentIndexChanged, this, &BatchWindow::outputTypeChosen);
    // textEdited fires only on typing, not on setText. So the path set by outputTypeChosen does
    // not come back here and change the type again.
    connect(m_outputPath, &QLineEdit::textEdited, this, &BatchWindow::outputEdited);
    connect(m_saveAs, &QPushButton::clicked, this, &BatchWindow::saveAs);
    connect(m_start, &QPushButton::clicked, this, &BatchWindow::start);
    connect(m_cancel, &QPushButton::clicked, this, &BatchWindow::cancel);
    // Esc stops a run, wherever the focus is.
    auto *escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    // Esc works only while Cancel is enabled, that is while a run is going and has not yet been
    // asked to stop.
    connect(escape, &QShortcut::activated, this, [this] {
        if (m_cancel->isEnabled())
            cancel();
    });
    // Both buttons act on m_output, the result path of the last run started.
    connect(m_openResult, &QPushButton::clicked, this, [this] { view(m_output); });
    connect(m_openFolder, &QPushButton::clicked, this, [this] { view(QFileInfo(m_output).absolutePath()); });
}

void BatchWindow::chooseInput()
{
    // The dialog starts in the current input's folder, or in the process's current directory when
    // there is no input.
    const QString folder = m_input.isEmpty() ? QDir::currentPath() : QFileInfo(m_input).absolutePath();
    QFileDialog dialog(this, QStringLiteral("选择要处理的文件"), folder, InputFilter);
    dialog.setObjectName(QStringLiteral("fileDialog"));
    // Qt's own dialog, the same on every desktop, in Qt's Chinese.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setFileMode(QFileDialog::ExistingFile);
    if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
        openInput(dialog.selectedFiles().first());
}

void BatchWindow::openInputs(const QStringList &paths)
{
    // More than one file is refused with the count, and an empty list does nothing.
    if (paths.size() > 1)
        tell(SeveralFilesMessage.arg(paths.size()));
    else if (paths.size() == 1)
        openInput(paths.first());
}

void BatchWindow::openInput(const QString &path)
{
    // Forgetting first means a new file starts with default read options, a fresh first row and a
    // fresh result path.
    forgetInput();
    m_input = QFileInfo(path).absoluteFilePath();
    m_dropArea->setText(QStringLiteral("正在读取 %1 …").arg(QFileInfo(m_input).fileName()));
    m_status->setText(QStringLiteral("正在读取 %1 …").arg(QFileInfo(m_input).fileName()));
    setState(State::Opening);
    // The read is asynchronous; its result arrives in inputOpened.
    m_worker->openLater(m_input, m_readOptions);
}

// An encoding, delimiter or sheet chosen: the input is read again that way.
void BatchWindow::readChoiceMade()
{
    // The first, automatic entry carries no data, so it gives nullopt and the engine detects the
    // encoding or delimiter itself.
    m_readOptions.encoding = m_encoding->currentData().isValid()
        ? std::optional(batch::TextEncoding(m_encoding->currentData().toInt()))
        : std::nullopt;
    m_readOptions.delimiter = m_delimiter->currentData().isValid()
        ? std::optional(batch::Delimiter(m_delimiter->currentData().toInt()))
        : std::nullopt;
    // The sheet is passed as its 1-based number in text. With no sheets listed, the index is -1
    // and the previous choice stays.
    if (m_sheet->currentIndex() >= 0)
        m_readOptions.sheet = QString::number(m_sheet->currentIndex() + 1);
    // Tells inputOpened to keep the first row and result file chosen for this same input.
    m_readingAgain = true;
    setState(State::Opening);
    m_status->setText(QStringLiteral("正在读取 %1 …").arg(QFileInfo(m_input).fileName()));
    m_worker->openLater(m_input, m_readOptions);
}

void BatchWindow::inputOpened(const QString &path, const QList<batch::Row> &firstRows,
                              const batch::InputDescription &description, const QString &error)
{
    const QString name = QFileInfo(path).fileName();
    // A failed read leaves no input behind, and the engine's reason is shown with the file's name.
    if (!error.isEmpty()) {
        forgetInput();
        tell(UnreadableInputMessage.arg(name, error));
        return;
    }
    // Read again with other choices, the input keeps its result file and the
    // row chosen as its first, where it still has that row.
    const bool again = std::exchange(m_readingAgain, false);
    m_firstRows = firstRows;
    m_estimatedRows = estimatedRows(QFileInfo(m_input).size(), m_firstRows, description);
    showReadChoices(description);
    {
        // Blocked so that setting the range or value does not call firstRowChosen too early.
        // Setting the type does not rewrite the path through outputTypeChosen either, and
        // firstRowChosen is called once below.
        const QSignalBlocker blockRow(m_firstRow);
        const QSignalBlocker blockType(m_outputType);
        // setRange pulls the current value inside the range. On a re-read with row 5 chosen but
        // only 3 rows now, the first row becomes 3.
        m_firstRow->setRange(1, std::max(1, int(m_firstRows.size())));
        if (!again) {
            m_firstRow->setValue(1);
            m_outputPath->setText(batch::defaultOutputPath(m_input));
            m_outputType->setCurrentIndex(outputTypeIndex(m_outputPath->text()));
        }
    }
    m_dropArea->setText(name + u'\n' + QFileInfo(m_input).absolutePath());
    // The state must be Ready before firstRowChosen, since showColumnStatus enables Start only in
    // that state.
    setState(State::Ready);
    firstRowChosen();
    m_start->setFocus();
}

// What the engine found out, and each choice with what it found named on
// its first entry ("自动（GBK）"); a choice the input has no use for is off.
void BatchWindow::showReadChoices(const batch::InputDescription &description)
{
    const bool text = description.format == batch::InputFormat::Text;
    // Blocked so that clearing and refilling the lists never counts as a choice.
    const QSignalBlocker blockEncoding(m_encoding);
    const QSignalBlocker blockDelimiter(m_delimiter);
    const QSignalBlocker blockSheet(m_sheet);
    m_encoding->clear();
    m_delimiter->clear();
    m_sheet->clear();
    if (text) {
        // The automatic entry is added without data and names what the engine detected.
        m_encoding->addItem(QStringLiteral("自动（%1）").arg(encodingText(description.encoding)));
        for (batch::TextEncoding encoding : ReadEncodings)
            m_encoding->addItem(encodingText(encoding), int(encoding));
        // With no encoding chosen, findData(-1) finds nothing and returns -1, which std::max turns
        // into entry 0, the automatic one.
        m_encoding->setCurrentIndex(
            std::max(0, m_encoding->findData(m_readOptions.encoding ? int(*m_readOptions.encoding) : -1)));
        m_delimiter->addItem(QStringLiteral("自动（%1）").arg(delimiterText(description.delimiter)));
        for (batch::Delimiter delimiter : Delimiters)
            m_delimiter->addItem(delimiterText(delimiter), int(delimiter));
        m_delimiter->setCurrentIndex(
            std::max(0, m_delimiter->findData(m_readOptions.delimiter ? int(*m_readOptions.delimiter) : -1)));
    }
    m_sheet->addItems(description.sheets);
    m_sheet->setCurrentIndex(description.sheet);
    m_encoding->setEnabled(text);
    m_delimiter->setEnabled(text);
    // The sheet can be chosen only when there is more than one.
    m_sheet->setEnabled(description.sheets.size() > 1);
    m_detected->setText(detectedText(description));
}

QList<batch::Row> BatchWindow::tableRows() const
{
    // The rows from the chosen first row on: with row 3 chosen, the first two rows are left out.
    return m_firstRows.mid(m_firstRow->value() - 1);
}

// The first row changed: the engine looks for the number column and the
// header again below it, as it did at the top when the file was opened.
void BatchWindow::firstRowChosen()
{
    const QList<batch::Row> rows = tableRows();
    QString unused;
    // An empty choice lets the engine detect the column and the header; the reason text it may
    // give is not shown here.
    const std::optional<batch::ColumnLayout> detected = batch::chooseColumns(rows, {}, &unused);
    // No column looks like numbers: the preview is shown all the same, and
    // the user picks one.
    m_layout = detected.value_or(batch::ColumnLayout{-1, false, widthOf(rows)});
    const QSignalBlocker blockColumn(m_column);
    const QSignalBlocker blockHeader(m_header);
    m_column->clear();
    m_column->addItems(columnNames(rows, m_layout));
    // With column -1, no entry is selected, and Start stays disabled.
    m_column->setCurrentIndex(m_layout.numberColumn);
    m_header->setChecked(m_layout.header);
    showPreview();
    showColumnStatus();
}

// The column or the header changed: the engine lays the table out again.
void BatchWindow::columnsChosen()
{
    // A cleared column list has no current index; there is nothing to lay out then.
    if (m_column->currentIndex() < 0)
        return;
    const QList<batch::Row> rows = tableRows();
    // The column is passed as its 1-based number in text.
    const batch::ColumnChoice choice{QString::number(m_column->currentIndex() + 1), m_header->isChecked()};
    QString unused;
    const std::optional<batch::ColumnLayout> layout = batch::chooseColumns(rows, choice, &unused);
    // If the engine cannot lay the table out this way, the previous layout stays.
    if (!layout)
        return;
    m_layout = *layout;
    {
        // The column names carry the header's texts, or not.
        const QSignalBlocker blockColumn(m_column);
        const QStringList names = columnNames(rows, m_layout);
        // Entries are renamed rather than replaced, so the chosen index stays as it is.
        for (int column = 0; column < names.size(); ++column)
            m_column->setItemText(column, names[column]);
    }
    showPreview();
    showColumnStatus();
    // A changed choice goes back to the preview, even from the summary of an earlier run.
    m_pages->setCurrentIndex(0);
}

void BatchWindow::showPreview()
{
    m_previewModel->show(tableRows(), m_layout, m_firstRow->value());
    m_preview->resizeColumnsToContents();
}

// The status line says what the window will do with the choices as they are.
void BatchWindow::showColumnStatus()
{
    const bool empty = m_layout.width == 0;
    // Start needs both the Ready state and a number column, the same rule that setState applies.
    m_start->setEnabled(m_state == State::Ready && m_layout.numberColumn >= 0);
    if (empty) {
        m_status->setText(EmptyTableStatus);
        return;
    }
    if (m_layout.numberColumn < 0) {
        m_status->setText(NoNumberColumnStatus);
        return;
    }
    const batch::ColumnShare share = batch::numberShare(tableRows(), m_layout);
    const int column = m_layout.numberColumn + 1;
    // With 200 filled cells and 80 that look like numbers, 80 < 100, so the status warns instead
    // of inviting a start.
    if (share.numbers < share.filled * FewNumbers)
        m_status->setText(FewNumbersStatus.arg(column).arg(countText(share.filled), countText(share.numbers)));
    else
        m_status->setText(ColumnStatus.arg(column));
}

void BatchWindow::outputTypeChosen(int index)
{
    // The path's extension follows the chosen type. Because setText does not emit textEdited,
    // outputEdited does not run in turn.
    m_outputPath->setText(withExtension(m_outputPath->text(), outputTypes().at(index)));
}

void BatchWindow::outputEdited(const QString &path)
{
    const int index = outputTypeIndex(path);
    // A path with no known extension leaves the type as it is.
    if (index < 0)
        return;
    // Blocked so that choosing the type here does not rewrite the path the user is typing.
    const QSignalBlocker blockType(m_outputType);
    m_outputType->setCurrentIndex(index);
}

void BatchWindow::saveAs()
{
    QStringList filters;
    // One filter per output type, in the same order, so a filter's index is its type's index.
    for (const OutputType &type : outputTypes())
        filters << type.description + QStringLiteral(" (*.") + type.extension + u')';
    QFileDialog dialog(this, QStringLiteral("结果另存为"), outputTarget(), filters.join(QStringLiteral(";;")));
    dialog.setObjectName(QStringLiteral("saveDialog"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    // "开始" asks before it replaces a file.
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // value gives an empty string when the type index is out of range.
    dialog.selectNameFilter(filters.value(m_outputType->currentIndex()));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    QString path = dialog.selectedFiles().first();
    // A name with no known extension gets the extension of the filter chosen. An unknown filter
    // has index -1, and std::max turns it into the first type.
    if (outputTypeIndex(path) < 0)
        path = withExtension(path, outputTypes().at(std::max(0, int(filters.indexOf(dialog.selectedNameFilter())))));
    m_outputPath->setText(path);
    // Called directly because setText does not emit textEdited, so the type list would not
    // otherwise follow.
    outputEdited(path);
    m_start->setFocus();
}

// The result file as typed; a name without a folder goes beside the input.
QString BatchWindow::outputTarget() const
{
    const QString typed = m_outputPath->text().trimmed();
    // An empty field stays empty rather than becoming the input's folder.
    if (typed.isEmpty())
        return typed;
    // With the input at /data/in.xlsx, typing "结果.csv" gives /data/结果.csv.
    return QFileInfo(typed).isAbsolute() ? typed : QFileInfo(m_input).dir().absoluteFilePath(typed);
}

// Whether to run a column in which few cells look like numbers: the user is
// asked, since every row would come out wrong.
bool BatchWindow::confirmColumn()
{
    const batch::ColumnShare share = batch::numberShare(tableRows(), m_layout);
    // The same threshold as the status line: half of the filled cells.
    if (share.numbers >= share.filled * FewNumbers)
        return true;
    return ask(FewNumbersQuestion.arg(m_layout.numberColumn + 1).arg(countText(share.filled), countText(share.numbers)));
}

// Whether the result fits the type chosen: a workbook holds a million rows,
// and a longer input is offered CSV before the run rather than failing at
// its end.
bool BatchWindow::fitsItsType()
{
    // Only a workbook type with an estimate of at least WorksheetRows is asked about. Every other
    // case goes ahead.
    if (outputTypes().at(m_outputType->currentIndex()).format != batch::TableFormat::Workbook
        || m_estimatedRows < WorksheetRows)
        return true;
    if (!ask(RowLimitQuestion.arg(countText(m_estimatedRows)))) {
        m_outputType->setFocus();
        return false;
    }
    // Switching the type to CSV also rewrites the path's extension through outputTypeChosen. That
    // is why start reads the target only after this call.
    m_outputType->setCurrentIndex(m_outputType->findText(QStringLiteral("CSV")));
    return true;
}

void BatchWindow::start()
{
    // The type check reads the path as typed, before fitsItsType may change its extension.
    if (outputTypeIndex(outputTarget()) < 0) {
        tell(OutputTypeMessage);
        m_outputPath->setFocus();
        return;
    }
    if (!fitsItsType())
        return;
    // Read after fitsItsType, since it may have switched the extension to CSV.
    const QString target = outputTarget();
    const int type = outputTypeIndex(target);
    if (!confirmColumn()) {
        m_column->setFocus();
        return;
    }
    QString error;
    // The region table is read before any run starts. If it cannot be read, the places that were
    // searched are listed, one per line.
    const std::optional<QByteArray> table = batch::readRegionTable(QString(), &error);
    if (!table) {
        QStringList places;
        for (const QString &place : batch::regionTablePlaces())
            places << QFileInfo(place).absoluteFilePath();
        tell(MissingTableMessage.arg(places.join(u'\r')));
        return;
    }
    BatchRun run;
    run.input = m_input;
    run.reader = m_readOptions;
    // The rows skipped above the first row: a first row of 3 skips 2.
    run.topRows = m_firstRow->value() - 1;
    run.layout = m_layout;
    run.output = target;
    run.writer.format = outputTypes().at(type).format;
    run.regionTable = *table;
    // The run is given today's date from the clock.
    run.today = clock::now().date();
    const QFileInfo output(run.output);
    // Replacing the input would lose what the result does not carry over,
    // such as a workbook's other sheets.
    if (output.exists() && output.canonicalFilePath() == QFileInfo(m_input).canonicalFilePath()) {
        tell(OutputIsInputMessage);
        m_outputPath->setFocus();
        return;
    }
    // Only an existing file is asked about. A folder of that name is passed on to the run without
    // asking.
    if (output.exists() && !output.isDir()) {
        if (!ask(ReplaceOutputQuestion.arg(run.output))) {
            m_outputPath->setFocus();
            return;
        }
        // The writer may replace the file only after the user has said Yes.
        run.writer.overwrite = true;
    }

    // Kept for the Open buttons and the summary text.
    m_output = run.output;
    m_progress->setValue(0);
    m_status->setText(QStringLiteral("正在处理…"));
    m_pages->setCurrentIndex(0);
    setState(State::Running);
    m_cancel->setFocus();
    // The elapsed time feeds the progress text.
    m_runTime.start();
    m_worker->runLater(run);
}

void BatchWindow::cancel()
{
    // The request goes straight to the worker. Cancel is then disabled so that a second press or
    // Esc does nothing, and the state stays Running until finished arrives.
    m_worker->cancel();
    m_cancel->setEnabled(false);
    m_status->setText(QStringLiteral("正在取消…"));
}

void BatchWindow::progressed(qint64 rows, double fraction)
{
    // Once a cancel has been asked for, further progress is ignored so "正在取消…" stays on screen.
    if (m_state != State::Running || !m_cancel->isEnabled())
        return;
    m_progress->setValue(int(fraction * ProgressSteps));
    m_status->setText(progressText(rows, fraction, m_runTime.elapsed()));
}

void BatchWindow::finished(const BatchOutcome &outcome)
{
    // Any outcome makes the window Ready again, so a new run or a new file can follow.
    setState(State::Ready);
    // A summary means the result file was written.
    if (outcome.summary) {
        m_progress->setValue(ProgressSteps);
        showSummary(*outcome.summary, outcome.resultRows);
        m_openResult->setFocus();
        return;
    }
    m_progress->setValue(0);
    m_start->setFocus();
    // A cancelled run is only noted in the status line; a failure also shows the engine's reason
    // in a message.
    if (outcome.cancelled) {
        m_status->setText(QStringLiteral("已取消，没有写出结果文件。"));
        return;
    }
    m_status->setText(QStringLiteral("没有写出结果文件。"));
    tell(RunFailedMessage.arg(outcome.error));
}

void BatchWindow::showSummary(const batch::Summary &summary, const QList<batch::Row> &resultRows)
{
    // In the result group the first count is green, the last is grey and those between are red.
    const QList<batch::NamedCount> rows = summary.rowCounts();
    m_chart->setGroups(
        {group(QStringLiteral("结果"), rows,
               [&rows](qsizetype i) { return i == 0 ? Green : i == rows.size() - 1 ? Grey : Red; }),
         group(QStringLiteral("升位"), {{QStringLiteral("由 15 位升为 18 位"), summary.upgraded}},
               [](qsizetype) { return Green; }),
         group(QStringLiteral("证件类型"), summary.typeCounts(), [](qsizetype) { return Blue; }),
         group(QStringLiteral("提示"), summary.warningCounts(), [](qsizetype) { return Orange; })},
        summary.rows);
    const QString seconds = QString::number(summary.seconds, 'f', 2);
    m_summaryText->setText(QStringLiteral("共 %1 行，用时 %2 秒。结果已写入 %3")
                               .arg(countText(summary.rows), seconds, m_output));
    // The result's first rows: the input's columns and the results after them.
    batch::ColumnLayout resultLayout{m_layout.numberColumn, true, widthOf(resultRows)};
    m_resultModel->show(resultRows, resultLayout, 1);
    m_resultPreview->resizeColumnsToContents();
    m_status->setText(QStringLiteral("完成。"));
    // The summary page is m_summaryText's parent, summaryPage.
    m_pages->setCurrentWidget(m_summaryText->parentWidget());
}

void BatchWindow::view(const QString &path)
{
    // When the desktop cannot open the path, the user is told how to choose a program for it.
    if (!openOnDesktop(path))
        tell(CannotOpenMessage.arg(path));
}

void BatchWindow::forgetInput()
{
    m_input.clear();
    // -1 stands for no estimate until a file has been read.
    m_estimatedRows = -1;
    m_readOptions = {};
    m_readingAgain = false;
    m_firstRows.clear();
    m_layout = {};
    // Blocked so that clearing these controls does not run firstRowChosen or columnsChosen with no
    // input.
    const QSignalBlocker blockRow(m_firstRow);
    const QSignalBlocker blockColumn(m_column);
    const QSignalBlocker blockHeader(m_header);
    m_firstRow->setRange(1, 1);
    // An empty description clears the read choices and disables the sheet list.
    showReadChoices({});
    m_detected->clear();
    m_column->clear();
    m_header->setChecked(false);
    m_outputPath->clear();
    m_previewModel->show({}, {}, 1);
    m_pages->setCurrentIndex(0);
    m_progress->setValue(0);
    m_dropArea->setText(DropHint);
    m_status->setText(QStringLiteral("把要处理的文件拖到上面，或点“选择文件…”。"));
    // Set last, after the controls are cleared, so Start stays disabled since the layout has no
    // column.
    setState(State::NoInput);
}

void BatchWindow::setState(State state)
{
    m_state = state;
    // Only NoInput and Ready accept a new file; Opening and Running lock out the drop area and the
    // file button.
    const bool idle = state == State::NoInput || state == State::Ready;
    m_dropArea->setEnabled(idle);
    m_choose->setEnabled(idle);
    for (QWidget *control : std::initializer_list<QWidget *>{m_readGroup, m_outputPath, m_saveAs, m_outputType})
        control->setEnabled(state == State::Ready);
    // The same rule as showColumnStatus, so Start is never enabled without a number column.
    m_start->setEnabled(state == State::Ready && m_layout.numberColumn >= 0);
    m_cancel->setEnabled(state == State::Running);
}

} // namespace qivaro::ui
