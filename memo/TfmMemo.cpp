/*
 * Builds and runs the memo-book dialog: a grid of one year's memos above an edit area with date,
 * title and content, and buttons to save, change and delete. MemoBook supplies the memos, and
 * fillList writes each memo's date, title, content and Id into a grid row. A row click copies that
 * row's cells into the edit area and records the memo in m_shown, which is what enables 수 정 and 삭
 * 제. Every write goes through MemoBook, then announce emits memosChanged and ShowMemoList reloads
 * the year and empties the edit area, clearing m_shown. The first show sets the year to today's
 * and loads the list once.
 */
#include "memo/TfmMemo.h"

#include "memo/gui/LimitedTextEdit.h"
#include "memo/MemoText.h"
#include "store/Presentation.h"
#include "store/TdmData.h"
#include "store/Today.h"
#include "ui/DatePicker.h"
#include "ui/DialogService.h"
#include "ui/LimitedLineEdit.h"
#include "ui/StringGrid.h"
#include "ui/WindowParts.h"
#include "ui/YearSpin.h"

#include <algorithm>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace {

// Grid column order. Only date and title get headers; content and Id are kept in cells 2 and 3 so
// a row click can refill the edit area and identify the memo from the grid alone.
enum Column { cDate, cTitle, cContent, cId };

// Title of the confirmation dialogs for 수 정 and 삭 제.
const QString kInformation = QStringLiteral("Information");

} // namespace

// The owner is the dialog's parent and is also the widget it centres on at first show; m_book and
// announce both work on the same TdmData.
TfmMemo::TfmMemo(TdmData& dm, QWidget& owner)
    : QDialog(&owner), m_dm(dm), m_owner(owner), m_book(dm)
{
    setWindowFlags(fixedDialogFlags());
    setUpOnDemandWindow(*this, QStringLiteral("fmMemo"), QStringLiteral("메모관리"));
    buildLayout();

    // A year change reloads that year's memos and empties the edit area, dropping any memo that
    // was shown.
    connect(ebYear, &QSpinBox::valueChanged, this,
            [this] { guarded(this, [&] { ShowMemoList(); }); }); // ebYearChange
    connect(btSearch, &QPushButton::clicked, this, &TfmMemo::btSearchClick);
    // Enter in the search box does the same as the search button.
    connect(ebSearch, &QLineEdit::returnPressed, this, &TfmMemo::btSearchClick);
    connect(AdvStringGrid_C, &StringGrid::cellClicked1, this, &TfmMemo::AdvStringGrid_CClickCell);
    connect(btSave, &QPushButton::clicked, this, &TfmMemo::btSaveClick);
    connect(btUpdate, &QPushButton::clicked, this, &TfmMemo::btUpdateClick);
    connect(btDel, &QPushButton::clicked, this, &TfmMemo::btDelClick);
    connect(btClose, &QPushButton::clicked, this, &TfmMemo::close);
    // eb_TitleKeyPress: Enter in the title goes on to the content.
    connect(eb_Title, &QLineEdit::returnPressed, this, [this] { Mm_Cont->setFocus(); });
    // textChanged also fires for setContent and for the limit's own cuts, so the counter always
    // reflects the text actually held.
    connect(Mm_Cont, &QPlainTextEdit::textChanged, this, &TfmMemo::showCounter);
}

void TfmMemo::buildLayout()
{
    auto* listBox = new QGroupBox(QStringLiteral("메모목록"), this);
    ebYear = new YearSpin(listBox);
    ebYear->setObjectName(QStringLiteral("ebYear"));
    ebYear->setFixedWidth(72);
    auto* yearLabel = labelFor(QStringLiteral("년도"), ebYear, listBox);
    cbCond = new QComboBox(listBox);
    cbCond->setObjectName(QStringLiteral("cbCond"));
    cbCond->addItems({QStringLiteral("제목"), QStringLiteral("내용"), QStringLiteral("제목+내용")});
    cbCond->setAccessibleName(QStringLiteral("검색 조건"));
    ebSearch = new LimitedLineEdit(30, listBox);
    ebSearch->setObjectName(QStringLiteral("ebSearch"));
    ebSearch->setAccessibleName(QStringLiteral("검색어"));
    btSearch = makeButton(QStringLiteral("btSearch"), QStringLiteral("검색"),
                          QStringLiteral("모든 년도의 메모에서 찾습니다"), listBox);

    AdvStringGrid_C = new StringGrid(listBox);
    AdvStringGrid_C->setObjectName(QStringLiteral("AdvStringGrid_C"));
    AdvStringGrid_C->setAccessibleName(listBox->title());
    AdvStringGrid_C->setColumns(2, 2);
    AdvStringGrid_C->setDefaultRowHeight(22);
    AdvStringGrid_C->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    AdvStringGrid_C->setColumnAlignment(cDate, Qt::AlignCenter);
    AdvStringGrid_C->setColumnAlignment(cTitle, Qt::AlignLeft | Qt::AlignVCenter);
    AdvStringGrid_C->setSortOnHeaderClick(true);
    setHeaders();
    // The title gives up the room a vertical scroll bar needs, so neither column is cut off.
    AdvStringGrid_C->horizontalHeader()->setSectionResizeMode(cTitle, QHeaderView::Stretch);
    // The two header widths from setHeaders (120 and 410) plus the frame on both sides, so both
    // columns fit at the minimum width.
    AdvStringGrid_C->setMinimumWidth(120 + 410 + 2 * AdvStringGrid_C->frameWidth());

    auto* tools = new QHBoxLayout;
    tools->setSpacing(6);
    tools->addWidget(yearLabel);
    tools->addWidget(ebYear);
    tools->addStretch(1);
    tools->addWidget(cbCond);
    tools->addWidget(ebSearch, 2);
    tools->addWidget(btSearch);
    auto* listLayout = new QVBoxLayout(listBox);
    listLayout->setContentsMargins(6, 6, 6, 6);
    listLayout->setSpacing(6);
    listLayout->addLayout(tools);
    listLayout->addWidget(AdvStringGrid_C, 1);

    auto* editBox = new QGroupBox(QStringLiteral("메모내용"), this);
    Picker_D = new DatePicker(editBox);
    Picker_D->setObjectName(QStringLiteral("Picker_D"));
    eb_Title = new LimitedLineEdit(MemoText::TitleLimit, editBox);
    eb_Title->setObjectName(QStringLiteral("eb_Title"));
    Mm_Cont = new LimitedTextEdit(MemoText::ContentLimit, editBox);
    Mm_Cont->setObjectName(QStringLiteral("Mm_Cont"));
    // No wrapping and both scroll bars always on, so a line stays as typed; Tab moves focus
    // instead of inserting a tab character.
    Mm_Cont->setLineWrapMode(QPlainTextEdit::NoWrap);
    Mm_Cont->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Mm_Cont->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Mm_Cont->setTabChangesFocus(true);
    Mm_Cont->setFixedHeight(140);
    // Starts as the counter of empty content with ContentLimit 500; showCounter rewrites it after
    // each change.
    lbLimit = new QLabel(QStringLiteral("(0/500)"), editBox);
    lbLimit->setObjectName(QStringLiteral("lbLimit"));
    lbLimit->setAlignment(Qt::AlignRight | Qt::AlignTop);
    lbLimit->setAccessibleName(QStringLiteral("내용 바이트 수"));

    auto* contentLabel = labelFor(QStringLiteral("내 용"), Mm_Cont, editBox);
    contentLabel->setAlignment(Qt::AlignRight | Qt::AlignTop);
    auto* contentSide = new QVBoxLayout;
    contentSide->setSpacing(4);
    contentSide->addWidget(contentLabel);
    contentSide->addWidget(lbLimit);
    contentSide->addStretch(1);
    auto* form = new QGridLayout(editBox);
    form->setContentsMargins(8, 6, 8, 8);
    form->setHorizontalSpacing(8);
    form->setVerticalSpacing(6);
    auto* dateLabel = labelFor(QStringLiteral("날 짜"), Picker_D, editBox);
    auto* titleLabel = labelFor(QStringLiteral("제 목"), eb_Title, editBox);
    dateLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    titleLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    form->addWidget(dateLabel, 0, 0);
    form->addWidget(Picker_D, 0, 1, Qt::AlignLeft);
    form->addWidget(titleLabel, 1, 0);
    form->addWidget(eb_Title, 1, 1);
    form->addLayout(contentSide, 2, 0);
    form->addWidget(Mm_Cont, 2, 1);
    form->setColumnStretch(1, 1);

    btSave = makeButton(QStringLiteral("btSave"), QStringLiteral("저 장"),
                        QStringLiteral("새 메모로 저장합니다"), this);
    btUpdate = makeButton(QStringLiteral("btUpdate"), QStringLiteral("수 정"),
                          QStringLiteral("목록에서 고른 메모를 고칩니다"), this);
    btDel = makeButton(QStringLiteral("btDel"), QStringLiteral("삭 제"),
                       QStringLiteral("목록에서 고른 메모를 지웁니다"), this);
    btClose = makeButton(QStringLiteral("btClose"), QStringLiteral("닫 기"), {}, this);
    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(6);
    for (QPushButton* button : {btSave, btUpdate, btDel}) {
        button->setMinimumWidth(76);
        buttons->addWidget(button);
    }
    buttons->addStretch(1);
    btClose->setMinimumWidth(76);
    buttons->addWidget(btClose);

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(8, 8, 8, 8);
    outer->setSpacing(8);
    outer->addWidget(listBox, 1);
    outer->addWidget(editBox);
    outer->addLayout(buttons);
    // The width follows the layout's size hint and the height is fixed at 620; the list box, with
    // stretch 1, takes whatever height the edit area and buttons leave.
    setFixedSize(sizeHint().width(), 620);
    // No memo is shown yet, so 수 정 and 삭 제 start disabled.
    setShown(std::nullopt);
}

// Sets the two visible headers and their widths. It runs again in fillList after clearRows and on
// first show.
void TfmMemo::setHeaders()
{
    AdvStringGrid_C->setHeader(cDate, QStringLiteral("날 짜"), 120);
    AdvStringGrid_C->setHeader(cTitle, QStringLiteral("제  목"), 410);
}

void TfmMemo::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Centring and the first load happen only on the first show; later shows of the same dialog
    // keep the list and edit area as they were left.
    if (m_shownOnce)
        return;
    m_shownOnce = true;
    centreOnOwner(*this, m_owner);
    guarded(this, [&] { FormShow(); });
}

void TfmMemo::FormShow()
{
    setHeaders();
    {
        const QSignalBlocker blocker(ebYear); // one load below, not two
        ebYear->setValue(Today().year());
    }
    Picker_D->setDate(Today());
    ShowMemoList();
    eb_Title->setFocus();
}

void TfmMemo::ShowMemoList()
{
    // Leaves the edit area ready for a new memo dated today, with no memo shown.
    fillList(m_book.ofYear(ebYear->yearText()));
    Picker_D->setDate(Today());
    eb_Title->clear();
    Mm_Cont->setContent({});
    setShown(std::nullopt);
}

void TfmMemo::fillList(const std::vector<Memo>& memos)
{
    StringGrid& grid = *AdvStringGrid_C;
    grid.clearRows();
    setHeaders();
    // Row 0 is the header, so n memos need n + 1 rows and the data starts at row 1; an empty
    // result leaves only the header.
    grid.setRowCountWithHeader(static_cast<int>(memos.size()) + 1);
    int row = 1;
    for (const Memo& memo : memos) {
        // listDate adds the weekday suffix when the date is real; a row click reads the date back
        // from the start of this cell with readDate.
        grid.setCell(cDate, row, MemoBook::listDate(memo.date));
        grid.setCell(cTitle, row, memo.title);
        grid.setCell(cContent, row, memo.content);
        grid.setCell(cId, row, memo.id);
        ++row;
    }
}

void TfmMemo::btSearchClick()
{
    guarded(this, [&] {
        static const MemoSearchField fields[] = {MemoSearchField::Title, MemoSearchField::Content,
                                                 MemoSearchField::TitleAndContent};
        // The index follows the combo's item order (제목, 내용, 제목+내용); clamp turns -1, meaning no
        // selection, into Title. The search covers every year, and the edit area and any shown
        // memo are left as they are.
        const int index = std::clamp(cbCond->currentIndex(), 0, 2);
        fillList(m_book.search(fields[index], ebSearch->text()));
    });
}

void TfmMemo::AdvStringGrid_CClickCell(int /*col*/, int row)
{
    const StringGrid& grid = *AdvStringGrid_C;
    // Clicks on the header or below the last row are ignored, so m_shown only ever changes to a
    // real memo row.
    if (row < 1 || row >= grid.rowCountWithHeader())
        return;
    // A stored date that is no real date (written elsewhere) leaves the picker as it is; the
    // memo is still shown, so it can be corrected or deleted.
    const QDate date = MemoBook::readDate(grid.cell(cDate, row));
    if (date.isValid())
        Picker_D->setDate(date);
    eb_Title->setText(grid.cell(cTitle, row));
    Mm_Cont->setContent(grid.cell(cContent, row));
    // The date cell as listed (with its suffix) and the title are kept for namedQuestion; the Id
    // decides which memo 수 정 and 삭 제 act on.
    setShown(ShownMemo{grid.cell(cId, row), grid.cell(cDate, row), grid.cell(cTitle, row)});
}

void TfmMemo::showCounter()
{
    // The content is counted as MemoText::byteCount does; for example "가" followed by a line break
    // shows (4/500): 2 bytes for the syllable and 2 for the break.
    lbLimit->setText(MemoText::counterText(Mm_Cont->toPlainText()));
}

void TfmMemo::setShown(std::optional<ShownMemo> memo)
{
    // This is the only place where m_shown and the enabled state of the two buttons change, and
    // they always change together.
    m_shown = std::move(memo);
    btUpdate->setEnabled(m_shown.has_value());
    btDel->setEnabled(m_shown.has_value());
}

MemoInput TfmMemo::editInput() const
{
    // A date typed only half way ("2007년 1월") is not yet the date the picker holds: it counts
    // as no date.
    QDate date = Picker_D->date();
    // The picker's text must be acceptable input and must equal the held date printed in the
    // display format; otherwise the input carries an invalid QDate.
    if (!Picker_D->hasAcceptableInput() ||
        Picker_D->text() != date.toString(Picker_D->displayFormat()))
        date = QDate();
    return {date, eb_Title->text(), Mm_Cont->toPlainText()};
}

QString TfmMemo::namedQuestion(const QString& question) const
{
    // Both callers return early when m_shown is empty, so dereferencing it here is fine. The parts
    // are joined with CR LF, and the question follows after a blank line.
    return QStringLiteral("날짜: ") + m_shown->listedDate + QStringLiteral("\r\n제목: ") +
           m_shown->title + QStringLiteral("\r\n\r\n") + question;
}

void TfmMemo::announce()
{
    // Emitted on TdmData's changes object so listeners elsewhere can reload their memos.
    emit m_dm.changes.memosChanged();
}

void TfmMemo::btSaveClick()
{
    guarded(this, [&] {
        const MemoInput input = editInput();
        // Nothing is written when the input is refused, and the edit area keeps its text so it can
        // be corrected.
        if (const Refusal refusal = MemoBook::inputRefusal(input)) {
            Dialogs::refuse(this, refusal);
            return;
        }
        // The returned Id is not used: the reload below empties the edit area anyway.
        m_book.add(input);
        announce();
        ShowMemoList();
        Dialogs::notice(this, QStringLiteral("입력한 내용으로 저장되었습니다"));
    });
}

void TfmMemo::btUpdateClick()
{
    // This early return is needed because namedQuestion and the Id below both dereference m_shown.
    if (!m_shown)
        return;
    guarded(this, [&] {
        const MemoInput input = editInput();
        if (const Refusal refusal = MemoBook::inputRefusal(input)) {
            Dialogs::refuse(this, refusal);
            return;
        }
        if (!Dialogs::confirm(this, kInformation,
                              namedQuestion(QStringLiteral("입력한 내용으로 수정하겠습니까?")),
                              DialogService::Icon::Information))
            return;
        // When the memo is already gone, nothing is changed, but the list is still announced and
        // reloaded before the notice appears.
        const bool found = m_book.change(m_shown->id, input);
        announce();
        ShowMemoList();
        if (!found)
            Dialogs::notice(this, QStringLiteral("수정할 메모가 더 이상 없습니다."));
    });
}

void TfmMemo::btDelClick()
{
    if (!m_shown)
        return;
    guarded(this, [&] {
        if (!Dialogs::confirm(this, kInformation,
                              namedQuestion(QStringLiteral("선택한 내용을 삭제하겠습니까?")),
                              DialogService::Icon::Information))
            return;
        // remove's result is ignored, so a memo that is already gone simply disappears from the
        // reloaded list without a notice.
        m_book.remove(m_shown->id);
        announce();
        ShowMemoList();
    });
}
