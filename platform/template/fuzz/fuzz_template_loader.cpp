// libFuzzer target: any bytes either load as a template or raise TemplateError,
// and a template that loads saves, loads again and lays out without a fault.

#include "platform/template/template_layout.h"
#include "platform/template/template_model.h"

#include <QtGui/QGuiApplication>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    static int argc = 1;
    static char name[] = "fuzz";
    static char* argv[] = {name, nullptr};
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication app(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    try {
        templates::LoadOptions options;
        options.resolveParent = [](const QString&, const QString&) { return QString(); };
        templates::Template model = templates::Template::fromBytes(bytes, QString(), options);
        const templates::Template again = templates::Template::fromBytes(model.save(), QString(), options);
        if (again.pages.size() != model.pages.size())
            std::abort();
        templates::LayoutInput input;
        input.model = &model;
        (void)templates::layoutTemplate(input);
    } catch (const templates::TemplateError&) {
    }
    return 0;
}
