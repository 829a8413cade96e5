/*
 * Builds the console's windows as members of one heap object and connects them to the menu by
 * object name. The constructor goes through mainForm's menu table, looks up the form that carries
 * the named object name and hands mainForm a function that opens it. Those functions hold plain
 * pointers into the heap object, so none may be called once ConsoleWindows is destroyed. Making a
 * form here does not build its widgets; Form::open() does that at each opening.
 */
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
#include "console/flashallocationeditor.h"
#include "console/flashdumpreader.h"
#include "console/idleforms.h"
#include "console/lastcardviewer.h"
#include "console/machinefinder.h"
#include "console/machinenumberchanger.h"
#include "console/mainform.h"
#include "console/paramblockviewer.h"
#include "console/punchcountviewer.h"
#include "portwindow/consolecontext.h"
#include "settings/bellschedule.h"
#include "settings/bootpicture.h"
#include "settings/masterbell.h"
#include "settings/parameterview.h"
#include "settings/punchoptions.h"
#include "settings/relaymodes.h"
#include "settings/unlockpassword.h"

#include <algorithm>
#include <iterator>

namespace corvane {

// Members are made in the order of their declaration, whatever the order of the initialiser list,
// and destroyed in reverse. Keep both lists in step when adding a window.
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
    // Holds on to the card-issuing window it is given at construction, so it must stay declared
    // after fkForm: it is then made later and destroyed earlier.
    ColumnCutImporter extnametxtForm;
    CardListGenerator wzmbForm;
    // Gets the dialogs alone, not the whole context.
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
    // Like the member above, it takes no context and so does not appear in the initialiser list.
    CardEntryZeroWindow m0Form;
};

ConsoleWindows::ConsoleWindows(ConsoleContext& context, MainForm& mainForm)
    : windows_(std::make_unique<Windows>(context)) {
    Windows& w = *windows_;
    // The forms a menu item can open. extnametxtForm is left out, so a menu entry naming it would
    // find nothing here; a new window with a menu item must be added.
    Form* const forms[] = {
        &w.czkjhForm,     &w.xgkjhForm,       &w.timeForm,       &w.dqzjyckhForm, &w.dddktsForm,
        &w.read24c16Form, &w.read39sf040Form, &w.fp39sf040Form,  &w.cjdksjForm,   &w.cjfksjForm,
        &w.cleardataForm, &w.fastcjdksjForm,  &w.fastcjfksjForm, &w.fkForm,       &w.wzmbForm,
        &w.fileForm,      &w.beepForm,        &w.zkdlForm,       &w.systemForm,   &w.jdqdzsjForm,
        &w.dkszForm,      &w.dxksmmForm,      &w.xzkjhmForm,     &w.kjfjgnForm,   &w.m0Form,
    };
    // Each item opens the window its entry in the menu table names.
    for (const MainForm::MenuItem& item : MainForm::menuItems()) {
        if (!item.window) continue;
        // The names must match exactly, case included: an entry naming "read24c16Form" finds the
        // ParamBlockViewer, which sets that name in its constructor.
        const auto form = std::find_if(std::begin(forms), std::end(forms), [&](Form* f) {
            return f->objectName() == QLatin1String(item.window);
        });
        Q_ASSERT(form != std::end(forms));
        // Where assertions are compiled out, this keeps an unknown name from dereferencing the end
        // of the array; the item just gets no opener.
        if (form == std::end(forms)) continue;
        Form* const f = *form;
        // The form's address is captured by value, since the array and the iterator end with this
        // constructor while the form lives on in windows_.
        mainForm.setOpener(QString::fromLatin1(item.name), [f] { f->open(); });
    }
}

ConsoleWindows::~ConsoleWindows() = default;

}  // namespace corvane
