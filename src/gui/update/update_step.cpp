/*
 * Builds the bank image from the project and saves it under the project folder, showing any
 * failure in a message box and returning false. The update window opens only after a successful
 * save. The one-argument Compile_Bank_File loads the project itself. runUpdateStep loads it once,
 * checks it and passes that same copy on, so the configuration it checked is the one it compiles.
 */
#include "gui/update/update_step.h"

#include "core/image/bank_image.h"
#include "core/params/pargen_checks.h"
#include "core/project/project.h"
#include "gui/update/UBoot.h"
#include "gui/widgets/message_box.h"
#include "gui/widgets/written_file_notice.h"

namespace quillon::gui {

namespace {}  // namespace

bool Compile_Bank_File(AppContext& ctx, QWidget* parent) {
    return Compile_Bank_File(ctx, project::Project::load(ctx.state.Dir_Project, ctx.texts), parent);
}

bool Compile_Bank_File(AppContext& ctx, const project::Project& project, QWidget* parent) {
    // Build_Bank_Image gives either the image or an error whose message is shown; on that path
    // nothing is saved, so any bank file already on disk is left untouched.
    const auto image = image::Build_Bank_Image(project, ctx.texts);
    if (!image) {
        MessageBox::error(parent, qs(image.error().message));
        return false;
    }
    // Save_Bank_File gives back an error only when writing failed; an empty result means the file
    // was written.
    if (auto e =
            image::Save_Bank_File(image::bankFilePath(ctx.state.Dir_Project), *image, ctx.texts)) {
        MessageBox::error(parent, qs(e->message));
        return false;
    }
    return true;
}

void runUpdateStep(AppContext& ctx, TFBoot& boot, QWidget* parent) {
    // Compiled from the defaults, the image would carry addresses nobody chose.
    const project::Project project = project::Project::load(ctx.state.Dir_Project, ctx.texts);
    // Stops before compiling when the parameter file was never saved and the user answers no to
    // going on; a yes, or a file that was saved, falls through to the compile.
    if (params::parGenNeverSavedWarning(project.file(project::StepFile::ParGen), ctx.texts) &&
        !MessageBox::question(parent, ctx.text(texts::TheCommunicationParametersOfThis)))
        return;
    // A failed compile has already shown its message, so the step just ends and the update window
    // is never opened.
    if (!Compile_Bank_File(ctx, project, parent))
        return;
    confirmWrittenFile(ctx, parent,
                       QString::fromStdString(image::bankFilePath(ctx.state.Dir_Project).string()));
    boot.Form_Type = TFBoot::FormType::Ethernet;
    boot.exec();
}

}  // namespace quillon::gui
