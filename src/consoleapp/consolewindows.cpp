#include "consoleapp/consolewindows.h"

#include "cards/cardlistconsole.h"
#include "cards/cardlistgenerator.h"
#include "cards/columncutimporter.h"
#include "cards/namelistfiletester.h"
#include "collect/cardlistcollector.h"
#include "collect/punchcollector.h"
#include "collect/sectorcardlistviewer.h"
#include "collect/sectorpunchviewer.h"
#include "collect/storeclearer.h"
#include "console/clocksetter.h"
#include "portwindow/consolecontext.h"
#include "console/flashallocationeditor.h"
#include "console/flashdumpreader.h"
#include "console/idleforms.h"
#include "console/lastcardviewer.h"
#include "console/machinefinder.h"
#include "console/machinenumberchanger.h"
#include "console/mainform.h"
#include "console/paramblockviewer.h"
#include "console/punchcountviewer.h"
#include "settings/bellschedule.h"
#include "settings/bootpicture.h"
#include "settings/masterbell.h"
#include "settings/parameterview.h"
#include "settings/punchoptions.h"
#include "settings/relaymodes.h"
#include "settings/unlockpassword.h"

namespace corvane {

struct ConsoleWindows::Windows {
    explicit Windows(ConsoleContext& c)
        : czkjhForm(c),
          xgkjhForm(c),
          timeForm(c),
          dqzjyckhForm(c),
          dddktsForm(c),
          read24c16Form(c),
          read39sf040Form(c),
          fp39sf040Form(c),
          cjdksjForm(c),
          cjfksjForm(c),
          cleardataForm(c),
          fastcjdksjForm(c),
          fastcjfksjForm(c),
          fkForm(c),
          extnametxtForm(c, fkForm),
          wzmbForm(c),
          fileForm(c.dialogs),
          beepForm(c),
          zkdlForm(c),
          systemForm(c),
          jdqdzsjForm(c),
          dkszForm(c),
          dxksmmForm(c),
          xzkjhmForm(c) {}

    // Machine numbers, last card, punch count and clock.
    MachineFinder czkjhForm;
    MachineNumberChanger xgkjhForm;
    ClockSetter timeForm;
    LastCardViewer dqzjyckhForm;
    PunchCountViewer dddktsForm;
    // Parameter block and flash.
    ParamBlockViewer read24c16Form;
    FlashDumpReader read39sf040Form;
    FlashAllocationEditor fp39sf040Form;
    // Record collection.
    SectorPunchViewer cjdksjForm;
    SectorCardListViewer cjfksjForm;
    StoreClearer cleardataForm;
    PunchCollector fastcjdksjForm;
    CardListCollector fastcjfksjForm;
    // Card issuing; the import window is opened by the card-issuing window.
    CardListConsole fkForm;
    ColumnCutImporter extnametxtForm;
    CardListGenerator wzmbForm;
    NameListFileTester fileForm;
    // Machine settings.
    BellScheduler beepForm;
    MasterBellRinger zkdlForm;
    ParameterViewer systemForm;
    RelayModeEditor jdqdzsjForm;
    PunchOptionEditor dkszForm;
    UnlockPasswordEditor dxksmmForm;
    BootPictureLoader xzkjhmForm;
    // Windows that only show themselves.
    ExtraFunctionsWindow kjfjgnForm;
    CardEntryZeroWindow m0Form;
};

ConsoleWindows::ConsoleWindows(ConsoleContext& context, MainForm& mainForm)
    : windows_(std::make_unique<Windows>(context)) {
    Windows& w = *windows_;
    const std::pair<const char*, Form*> openers[] = {
        {"CZKJH", &w.czkjhForm},
        {"XGKJH", &w.xgkjhForm},
        {"XGRQSJ", &w.timeForm},
        {"DQZJYCKH", &w.dqzjyckhForm},
        {"CJDKSJ", &w.cjdksjForm},
        {"DDDKTS", &w.dddktsForm},
        {"CJFKSJ", &w.cjfksjForm},
        {"read24c16", &w.read24c16Form},
        {"READ39SF040", &w.read39sf040Form},
        {"BEER", &w.beepForm},
        {"FP", &w.fp39sf040Form},
        {"KJFJGN", &w.kjfjgnForm},
        {"CLEARDATA", &w.cleardataForm},
        {"M0YTFKSJ", &w.m0Form},
        {"FASTCJDKSJ", &w.fastcjdksjForm},
        {"FASTCJFKSJ", &w.fastcjfksjForm},
        {"FK", &w.fkForm},
        {"FILE", &w.fileForm},
        {"SYSTEM", &w.systemForm},
        {"JDQDZSJ", &w.jdqdzsjForm},
        {"DXKSMM", &w.dxksmmForm},
        {"DKSZ", &w.dkszForm},
        {"WCMB", &w.wzmbForm},
        {"ZKDL", &w.zkdlForm},
        {"XZKJHM", &w.xzkjhmForm},
    };
    for (const auto& [menu, form] : openers)
        mainForm.setOpener(QString::fromLatin1(menu), [form = form] { form->open(); });
}

ConsoleWindows::~ConsoleWindows() = default;

}  // namespace corvane
