#include "Figures.h"
