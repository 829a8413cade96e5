// The console: mainForm and the windows its menu items open.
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
#include "console/consolecontext.h"
#include "console/flashallocationeditor.h"
#include "console/flashdumpreader.h"
#include "console/idleforms.h"
#include "console/lastcardviewer.h"
#include "console/machinefinder.h"
#include "console/machinenumberchanger.h"
#include "console/mainform.h"
#include "console/paramblockviewer.h"
#include "console/punchcountviewer.h"
#include "gui/dialogs.h"
#include "link/qtserialline.h"
#include "settings/bellschedule.h"
#include "settings/bootpicture.h"
#include "settings/masterbell.h"
#include "settings/parameterview.h"
#include "settings/punchoptions.h"
#include "settings/relaymodes.h"
#include "settings/unlockpassword.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Corvane"));

    corvane::ConsoleContext context(
        corvane::systemClock(), [] { return std::make_unique<corvane::QtSerialLine>(); },
        corvane::systemDialogs());

    corvane::MainForm mainForm(context);

    // Machine numbers, last card, punch count and clock.
    corvane::MachineFinder czkjhForm(context);
    corvane::MachineNumberChanger xgkjhForm(context);
    corvane::ClockSetter timeForm(context);
    corvane::LastCardViewer dqzjyckhForm(context);
    corvane::PunchCountViewer dddktsForm(context);
    mainForm.setOpener("CZKJH", [&] { czkjhForm.open(); });
    mainForm.setOpener("XGKJH", [&] { xgkjhForm.open(); });
    mainForm.setOpener("XGRQSJ", [&] { timeForm.open(); });
    mainForm.setOpener("DQZJYCKH", [&] { dqzjyckhForm.open(); });
    mainForm.setOpener("DDDKTS", [&] { dddktsForm.open(); });

    // Parameter block and flash.
    corvane::ParamBlockViewer read24c16Form(context);
    corvane::FlashDumpReader read39sf040Form(context);
    corvane::FlashAllocationEditor fp39sf040Form(context);
    mainForm.setOpener("read24c16", [&] { read24c16Form.open(); });
    mainForm.setOpener("READ39SF040", [&] { read39sf040Form.open(); });
    mainForm.setOpener("FP", [&] { fp39sf040Form.open(); });

    // Record collection.
    corvane::SectorPunchViewer cjdksjForm(context);
    corvane::SectorCardListViewer cjfksjForm(context);
    corvane::StoreClearer cleardataForm(context);
    mainForm.setOpener("CJDKSJ", [&] { cjdksjForm.open(); });
    mainForm.setOpener("CJFKSJ", [&] { cjfksjForm.open(); });
    mainForm.setOpener("CLEARDATA", [&] { cleardataForm.open(); });
    corvane::PunchCollector fastcjdksjForm(context);
    corvane::CardListCollector fastcjfksjForm(context);
    mainForm.setOpener("FASTCJDKSJ", [&] { fastcjdksjForm.open(); });
    mainForm.setOpener("FASTCJFKSJ", [&] { fastcjfksjForm.open(); });

    // Card issuing.
    corvane::CardListConsole fkForm(context);
    corvane::ColumnCutImporter extnametxtForm(context, fkForm);
    corvane::CardListGenerator wzmbForm(context);
    corvane::NameListFileTester fileForm(context.dialogs);
    mainForm.setOpener("FK", [&] { fkForm.open(); });
    mainForm.setOpener("WCMB", [&] { wzmbForm.open(); });
    mainForm.setOpener("FILE", [&] { fileForm.open(); });

    // Machine settings.
    corvane::UnlockPasswordEditor dxksmmForm(context);
    mainForm.setOpener("DXKSMM", [&] { dxksmmForm.open(); });
    corvane::BellScheduler beepForm(context);
    corvane::MasterBellRinger zkdlForm(context);
    corvane::ParameterViewer systemForm(context);
    corvane::RelayModeEditor jdqdzsjForm(context);
    corvane::PunchOptionEditor dkszForm(context);
    mainForm.setOpener("BEER", [&] { beepForm.open(); });
    mainForm.setOpener("ZKDL", [&] { zkdlForm.open(); });
    mainForm.setOpener("SYSTEM", [&] { systemForm.open(); });
    mainForm.setOpener("JDQDZSJ", [&] { jdqdzsjForm.open(); });
    mainForm.setOpener("DKSZ", [&] { dkszForm.open(); });
    corvane::BootPictureLoader xzkjhmForm(context);
    mainForm.setOpener("XZKJHM", [&] { xzkjhmForm.open(); });

    // Windows that only show themselves.
    corvane::ExtraFunctionsWindow kjfjgnForm;
    corvane::CardEntryZeroWindow m0Form;
    mainForm.setOpener("KJFJGN", [&] { kjfjgnForm.open(); });
    mainForm.setOpener("M0YTFKSJ", [&] { m0Form.open(); });

    mainForm.open();
    return app.exec();
}
