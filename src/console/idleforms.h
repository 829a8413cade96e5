#pragma once
// Two windows the menu shows that have no behaviour of their own: they open no port
// and their buttons do nothing.

#include "gui/form.h"

namespace corvane {

// kjfjgnForm, "卡机附加功能".
class ExtraFunctionsWindow final : public Form {
  public:
    ExtraFunctionsWindow();

  protected:
    void load(QMainWindow* window) override;
};

// m0Form, "抹0一条发卡数据".
class CardEntryZeroWindow final : public Form {
  public:
    CardEntryZeroWindow();

  protected:
    void load(QMainWindow* window) override;
};

}  // namespace corvane
