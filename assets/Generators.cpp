#include "Catalogue.h"

namespace assets {

const std::vector<Generator> &generators()
{
    static const std::vector<Generator> list = {
        {"SFrames", makeFrameTiles},
        {"Textures", makeTextures},
        {"Backs", makeBacks},
        {"Masks", makeMasks},
        {"Decor", makeDecor},
        {"M12", makeScratches},
        {"Cards", makeCards},
        {"TempFrames", makeTempFrames},
        {"Custom", makeCollages},
        {"Func", makeFunc},
        {"TextStyles", makeTextStyles},
        {"Templates", makeCalendarTemplates},
        {"CalendarStyles", makeCalendarStyles},
    };
    return list;
}

} // namespace assets
