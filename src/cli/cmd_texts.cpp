#include <nlohmann/json.hpp>
#include <ostream>
#include <string>

#include "cli/commands.h"
#include "core/project/language_file.h"

namespace quillon::cli {

namespace {

// One output line per text: line breaks (LF, CR LF or CR) print as "\n".
std::string oneLine(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r') {
            if (i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
            out += "\\n";
        } else if (text[i] == '\n') {
            out += "\\n";
        } else {
            out += text[i];
        }
    }
    return out;
}

}  // namespace

// texts [--language NAME]: the text table, "index<TAB>text" per line.
int cmdTexts(Context& ctx, const Args& args) {
    if (args.has("--language")) {
        // As on a language switch: the stored language stays as it is.
        std::string language = args.value("--language");
        project::selectLanguage(ctx.texts, ctx.state.Dir_Language, language);
    }
    if (ctx.json) {
        Json doc;
        auto& list = doc["texts"] = Json::array();
        for (int i = 0; i < text::kTextCount; ++i)
            list.push_back({{"index", i}, {"text", ctx.texts.get(i)}});
        printJson(ctx, doc);
        return kExitOk;
    }
    for (int i = 0; i < text::kTextCount; ++i)
        ctx.out << i << '\t' << oneLine(ctx.texts.get(i)) << '\n';
    return kExitOk;
}

}  // namespace quillon::cli
