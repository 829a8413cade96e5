#pragma once
// The boxes at the head of a tool window that talks to one machine: the machine
// number it addresses, the bytes of its last request and those of the reply.

class QGridLayout;
class QLineEdit;
class QWidget;

namespace corvane {

struct ExchangeBoxes {
    QLineEdit* addrText;     // "卡机号"
    QLineEdit* commandText;  // "主机命令"
    QLineEdit* backText;     // "卡机回应"
};

// How many bytes the command and reply boxes show whole, at the least.
struct ExchangeWidths {
    int commandBytes = 8;
    int replyBytes = 8;
};

// The three boxes with their labels in rows `row` to `row` + 2 of `grid`.
ExchangeBoxes addExchangeBoxes(QGridLayout* grid, QWidget* parent, int row = 0,
                               ExchangeWidths widths = {});

}  // namespace corvane
