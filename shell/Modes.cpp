#include "shell/Modes.h"

#include "shell/PhotoDocument.h"

namespace shell {

const std::array<ModeInfo, kModeCount> &modes()
{
    static const std::array<ModeInfo, kModeCount> table{{
        {0, QStringLiteral("Открыть фотографию"), QStringLiteral("OpenTab"), QStringLiteral("Open"),
         QStringLiteral("Вы можете открыть новый файл или выбрать один из недавних")},
        {1, QStringLiteral("Редактирование"), QStringLiteral("EditTab"), QStringLiteral("Edit"),
         QStringLiteral("Редактирование фотографии")},
        {2, QStringLiteral("Эффекты"), QStringLiteral("EffectsTab"), QStringLiteral("Effects"),
         QStringLiteral("Для просмотра одного эффекта нажмите \"Просмотр\", для дальнейшей комбинации с другими "
                        "эффектами - \"Применить\"")},
        {3, QStringLiteral("Шаблоны открыток"), QStringLiteral("Cards"), QStringLiteral("Cards"),
         QStringLiteral("Выберите открытку и нажмите \"Просмотр\"")},
        {4, QStringLiteral("Шаблоны рамок"), QStringLiteral("FramesTab"), QStringLiteral("FTemp"),
         QStringLiteral("Выберите рамку и нажмите \"Просмотр\". Для снятия рамки нажмите \"Отмена\"")},
        {5, QStringLiteral("Генератор рамок"), QStringLiteral("sTabSheet4"), QStringLiteral("FGen"),
         QStringLiteral("Выберите рамку и нажмите \"Просмотр\". Для применения рамки нажмите \"Применить\"")},
        {6, QStringLiteral("Акцентирование"), QStringLiteral("sTabSheet5"), QStringLiteral("Acc"),
         QStringLiteral("Настройте параметры и нажмите \"Просмотр\". Для применения эффекта нажмите \"Применить\"")},
        {7, QStringLiteral("Шаблоны коллажей"), QStringLiteral("sTabSheet2"), QStringLiteral("Collage"),
         QStringLiteral("Выберите шаблон и нажмите \"Просмотр\". Для отмены шаблона нажмите \"Отмена\"")},
        {8, QStringLiteral("Маски"), QStringLiteral("Masks"), QStringLiteral("Masks"),
         QStringLiteral("Выберите маску и нажмите \"Просмотр\". Для применения маски нажмите \"Применить\"")},
        {9, QStringLiteral("Границы"), QStringLiteral("Bord"), QStringLiteral("Bord"),
         QStringLiteral("Настройте границы и нажмите \"Просмотр\"")},
        {10, QStringLiteral("Украшения"), QStringLiteral("Clips"), QStringLiteral("Clips"),
         QStringLiteral("Выберите украшение и нажмите \"Добавить\"")},
    }};
    return table;
}

const std::array<ChooserEntry, kChooserCount> &chooserEntries()
{
    static const std::array<ChooserEntry, kChooserCount> table{{
        {QStringLiteral("Редактирование"), ChooserAction::Mode, ModeEdit},
        {QStringLiteral("Автом. улучшение"), ChooserAction::Enhance, -1},
        {QStringLiteral("Эффекты"), ChooserAction::Mode, ModeEffects},
        {QStringLiteral("Шаблоны рамок"), ChooserAction::Mode, ModeFrames},
        {QStringLiteral("Генератор рамок"), ChooserAction::Mode, ModeFrameGenerator},
        {QStringLiteral("Шаблоны открыток"), ChooserAction::Mode, ModeCards},
        {QStringLiteral("Границы"), ChooserAction::Mode, ModeBorders},
        {QStringLiteral("Шаблоны коллажей"), ChooserAction::Mode, ModeCollages},
        {QStringLiteral("Маски"), ChooserAction::Mode, ModeMasks},
        {QStringLiteral("Акцентирование"), ChooserAction::Mode, ModeAccent},
        {QStringLiteral("Украшения"), ChooserAction::Mode, ModeClips},
        {QStringLiteral("Надписи"), ChooserAction::Text, -1},
    }};
    return table;
}

ChooserOutcome chooserOutcome(int selectedIndex, int currentMode)
{
    if (selectedIndex < 0 || selectedIndex >= kChooserCount)
        return {ChooserAction::Mode, currentMode};
    const ChooserEntry &e = chooserEntries()[size_t(selectedIndex)];
    return {e.action, e.action == ChooserAction::Mode ? e.mode : currentMode};
}

QString switchModeDocument(PhotoDocument &doc, int enteringMode)
{
    PhotoView &view = doc.view();
    doc.setTemplatePreviewActive(false);
    if (view.layerCount() > 1) {
        doc.removePreviews();
        view.setMouseModeNone();
    }
    view.removeSelection();
    doc.RestoreCommittedPicture();

    if (enteringMode < 0 || enteringMode >= kModeCount)
        return {};
    if (enteringMode == ModeOpen && doc.displayedPicture().width() <= kOpenHintMinWidth)
        return {};
    return modes()[size_t(enteringMode)].hint;
}

} // namespace shell
