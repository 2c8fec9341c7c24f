#include "tests/support/fake_services.h"

namespace {
template <class Service>
Service& either(Service* replacement, Service& fake) {
    return replacement != nullptr ? *replacement : fake;
}
}  // namespace

PlayerServices FakeServices::services(const ServiceReplacements& replacements) {
    return PlayerServices{
        .timers = clock,
        .mediaDevice = device,
        .listTextWidth =
            either(replacements.listTextWidth, static_cast<const TextMeasure&>(listWidth)),
        .titleTextWidth =
            either(replacements.titleTextWidth, static_cast<const TextMeasure&>(titleWidth)),
        .collation = either(replacements.collation, static_cast<const Collation&>(collation)),
        .timeFormat = timeFormat,
        .files = either(replacements.files, static_cast<StateFiles&>(files)),
        .folders = either(replacements.folders, static_cast<const Folders&>(folders)),
        .dialogs = dialogs,
        .dropTarget = dropTarget,
        .volumeControl = volume,
        .trayIcon = tray,
        .window = either(replacements.window, static_cast<WindowOps&>(fakeWindow)),
        .launcher = launcher,
    };
}
