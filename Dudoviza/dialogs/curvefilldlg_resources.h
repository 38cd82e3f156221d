// The Fill with Curves panel's dialog template, registered on first use.
#pragma once

void RegisterCurveFillTemplate();
