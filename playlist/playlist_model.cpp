// The playlist model: the numbered view of the path list, selection, Del, Clear and Sort.
#include <string_view>

#include "platform/collation.h"
#include "playlist/shorten_path.h"
#include "ui/number_text.h"
#include "ui/player.h"

// For entry 7 the result is "7. " followed by the shortened path; the number is added afterwards
// and does not count against the budget.
std::string Player::DisplayLine(int number, std::string_view entry) const {
    return number_text::of(number) + ". " +
           ShortenPath(entry, kShortenBudget, services_.listTextWidth);
}

// Must follow a change to PathList's entries. It also drops the view's selection, so callers
// select a line again.
void Player::RebuildViewList() {
    ViewList.rebuild(PathList.count());
}

// Numbers start at 1 and indices at 0: with three lines, 3 selects index 2, while 0 or 4 selects
// nothing. The range is checked before the cast, which could cut a large number.
void Player::selectLineNumbered(long long number) {
    ViewList.select(number >= 1 && number <= ViewList.count() ? static_cast<int>(number - 1)
                                                              : TextList::kNone);
}

void Player::SelectCurrentLine() {
    selectLineNumbered(number_text::parse(CurrentNumber));
    ListBox1Click();
}

// Carries the view's selection over to PathList. With nothing selected, selectedText raises after
// the flags and the timer are set, so CurrentPath and SelectedNumber keep their old values.
void Player::ListBox1Click() {
    guarded([&] {
        PathList.select(ViewList.selection());
        Flags.Prev = true;
        Flags.Next = true;
        Flags.Play = true;
        Flags.Del = true;
        Timer3.setEnabled(false);
        CurrentPath = PathList.selectedText();
        SelectedNumber = number_text::of(ViewList.selection() + 1);
    });
}

void Player::ListBox1MouseUp(MouseButton button) {
    guarded([&] {
        const long long current = number_text::parse(CurrentNumber);
        // A right click returns to the current line, whichever line was selected before.
        if (button == MouseButton::Right) {
            selectLineNumbered(current);
        }
        SelectedNumber = number_text::of(ViewList.selection() + 1);
        if (button == MouseButton::Right) {
            Flags.Play = true;
            Flags.Prev = true;
            ListBox1Click();
        }
    });
    // ListBox1Click turns these flags on even when there is no path to read, so an empty list
    // turns them off again afterwards.
    if (ViewList.empty()) {
        Flags.Play = false;
        Flags.Next = false;
        Flags.Prev = false;
        Flags.Del = false;
    }
}

void Player::Label6Click() {
    ViewList.removeAt(ViewList.selection());
    PathList.removeAt(PathList.selection());
    TrackCount = number_text::of(ViewList.count());
    RebuildViewList();
    if (ViewList.empty()) {
        CurrentPath.clear();
    }
    guarded([&] {
        const float current = number_text::parseSingle(CurrentNumber);
        const float selected = number_text::parseSingle(SelectedNumber);
        if (current > selected) {
            Button12Click();
        } else {
            Button13Click();
        }
        if (current == selected) {
            Button14Click();
        }
    });
    if (ViewList.empty()) {
        Flags.Play = false;
        Flags.Next = false;
        Flags.Prev = false;
        Flags.Del = false;
        Flags.Clear = false;
    }
}

void Player::Button12Click() {
    guarded([&] {
        CurrentNumber = number_text::of(number_text::parse(CurrentNumber) - 1);
        selectLineNumbered(number_text::parse(CurrentNumber));
        TitleText = ShortenPath(ViewList.selectedText(), kShortenBudget, services_.titleTextWidth);
        ListBox1Click();
    });
}

void Player::Button13Click() {
    guarded([&] { SelectCurrentLine(); });
}

// The same step back as in Button12Click, but TitleText stays as it is.
void Player::Button14Click() {
    guarded([&] {
        CurrentNumber = number_text::of(number_text::parse(CurrentNumber) - 1);
        selectLineNumbered(number_text::parse(CurrentNumber));
        ListBox1Click();
    });
}

void Player::Label9Click() {
    ViewList.clear();
    PathList.clear();
    Timer3.setEnabled(false);
    Timer1.setEnabled(false);
    TrackCount = "0";
    Flags.Next = false;
    Flags.Prev = false;
    SelectedNumber.clear();
    CurrentPath.clear();
    Flags.Clear = false;
    Flags.Del = false;
    Flags.Play = false;
}

void Player::Sort1Click() {
    // These views point into PathList's own buffer, so the order is fully worked out before
    // reorder replaces that buffer.
    std::vector<std::string_view> entries;
    entries.reserve(static_cast<std::size_t>(PathList.count()));
    for (int i = 0; i < PathList.count(); ++i) {
        entries.push_back(PathList.at(i));
    }
    PathList.reorder(services_.collation.sortedOrder(entries));
    RebuildViewList();
    guarded([&] {
        // CurrentNumber is not changed by sorting: if it was 2, whichever entry is now second gets
        // selected.
        SelectCurrentLine();
        Flags.Play = true;
        Flags.Del = true;
    });
}
