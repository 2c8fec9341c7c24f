#include "tests/support/fake_services.h"

namespace {
template <class Service>
Service& either(Service* replacement, Service& fake) {
    return replacement != nullptr ? *replacement : fake;
}
}  // namespace

PlayerServices FakeServices::services(const ServiceReplacements& replacements) {
    const Collation& chosenCollation =
        either(replacements.collation, static_cast<const Collation&>(collation));
    StateFiles& chosenFiles = either(replacements.files, static_cast<StateFiles&>(files));
    const Folders& chosenFolders =
        either(replacements.folders, static_cast<const Folders&>(folders));
    ImmediateExpansion& expansion = expansions.emplace_back(AddedNameSources{
        .folders = chosenFolders, .files = chosenFiles, .collation = chosenCollation});
    return PlayerServices{
        .timers = clock,
        .mediaDevice = device,
        .listTextWidth =
            either(replacements.listTextWidth, static_cast<const TextMeasure&>(listWidth)),
        .titleTextWidth =
            either(replacements.titleTextWidth, static_cast<const TextMeasure&>(titleWidth)),
        .collation = chosenCollation,
        .timeFormat = timeFormat,
        .files = chosenFiles,
        .folders = chosenFolders,
        .expansion = either(replacements.expansion, static_cast<NameExpansion&>(expansion)),
        .dialogs = dialogs,
        .dropTarget = dropTarget,
        .volumeControl = volume,
        .trayIcon = tray,
        .window = either(replacements.window, static_cast<WindowOps&>(fakeWindow)),
        .launcher = launcher,
    };
}
