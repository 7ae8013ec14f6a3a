#!/usr/bin/env bash
# Speaks the sample's voice clips with espeak-ng (German) into data/Resources/DialogueAudio/, one WAV per
# line of data/Resources/Dialogues/DE.csv that has a voice. The file names follow the voice-over naming:
# id_DE_Speaker_Text with the text cleaned (umlauts folded, ß as s, a capital after each dropped character).
# The clips are committed; run this again only when a spoken line changes. Needs: apt-get install espeak-ng
set -euo pipefail
out="$(cd "$(dirname "$0")/.." && pwd)/data/Resources/DialogueAudio"
mkdir -p "$out"

# speak <file name> <voice> <pitch> <text>
speak() {
    espeak-ng -v "$2" -p "$3" -s 150 -w "$out/$1.wav" "$4"
    echo "$1.wav"
}

# Pip, a small bird: a high voice.
speak 00000040_DE_Pip_HalloMiaIchBinPipUndWohneHierObenAufDemZaun de+m3 85 \
    "Hallo, Mia! Ich bin Pip und wohne hier oben auf dem Zaun."
speak 00000041_DE_Pip_SchonDassDuDaBistDerGartenIstGrosSchauDichRuhigUm de+m3 85 \
    "Schön, dass du da bist! Der Garten ist groß, schau dich ruhig um."
# Mia.
speak 00000042_DE_Mia_HalloPipIchFreueMichUberDeinenGrus de+f3 60 \
    "Hallo, Pip! Ich freue mich über deinen Gruß."
# Pip's question on a later tap and Mia's two answers to choose from.
speak 00000150_DE_Pip_SollenWirZusammenSpielenMia de+m3 85 "Sollen wir zusammen spielen, Mia?"
speak 00000151_DE_Mia_JaGern de+f3 60 "Ja, gern!"
speak 00000152_DE_Mia_NachherVielleicht de+f3 60 "Nachher vielleicht."
speak 00000153_DE_Pip_JuhuWirfMirDenBallZu de+m3 85 "Juhu! Wirf mir den Ball zu!"
speak 00000154_DE_Pip_NaGutDannBisSpater de+m3 85 "Na gut, dann bis später!"
