Téÿ
Poplð··
