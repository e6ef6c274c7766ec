#pragma once

// The player's choices in a settings file of the desktop's configuration
// folder: $XDG_CONFIG_HOME/Vantrel/vantrel.conf (~/.config when the variable
// is unset), one key a choice, in Qt's INI format.

#include "ui/forms/choice_store.h"

#include <QString>

namespace vantrel::qt {

class QtChoiceStore final : public ChoiceStore {
public:
    // The player's own file.
    QtChoiceStore();
    // The file at `path`.
    explicit QtChoiceStore(QString path);

    StoredChoices read() override;
    std::optional<std::string> keep(std::string_view name, std::string_view text) override;

    const QString& path() const { return m_path; }

private:
    QString m_path;
    bool m_outOfFormat = false; // the file was read and is not in the settings format
};

} // namespace vantrel::qt
