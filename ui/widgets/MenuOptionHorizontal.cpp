#include "ui/widgets/MenuOptionHorizontal.h"

#include "engine/reflect/Reflect.h"

REFLECT_TYPE(MenuOptionHorizontal, MenuSelectable) { REFLECT_FIELD(selectedOptionIndex); }
