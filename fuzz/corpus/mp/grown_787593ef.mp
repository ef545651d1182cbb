Twÿÿÿà³ew4010dcPop
~--
