Pop.æ‡‡≥
